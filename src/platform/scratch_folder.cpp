/*
 * Makes private folders for numbered scratch files and gets rid of them by three routes: the
 * owning object's remove(), a signal clean-up, and a sweep of folders left by processes that have
 * ended. The signalEntries table ties these together: make() claims a slot, cover() keeps its file
 * count current and release() frees it. The signal clean-up works from that table alone, while the
 * sweep uses it to spare folders this process still holds and otherwise goes by the process id in
 * the folder's name.
 */
#include "platform/scratch_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/dos_files.h"
#include "platform/exit_cleanup.h"
#include "platform/safe_write.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// What the signal handler needs to remove the live folders: plain buffers, no allocation.
// The board store has at most two live folders (the open world's and one being loaded).
constexpr size_t NAME_PART_SIZE = 32;
// The handler can interrupt the code that fills an entry, so the two fields that change while it
// is live are volatile sig_atomic_t, which a handler reads whole. The text is written only while
// inUse is 0.
struct SignalEntry {
    volatile std::sig_atomic_t inUse;
    volatile std::sig_atomic_t covered;
    char folder[PATH_MAX];
    char prefix[NAME_PART_SIZE];
    char suffix[NAME_PART_SIZE];
};
constexpr int SIGNAL_ENTRIES = 4;
SignalEntry signalEntries[SIGNAL_ENTRIES];

void appendText(char* out, size_t& length, const char* text) {
    const size_t n = std::strlen(text);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the length is kept beside it.
    std::memcpy(out + length, text, n);
    length += n;
}

// Digits come out lowest first and are copied backwards: 12 gives '2', '1' and is written as "12".
// The value must not be negative.
void appendNumber(char* out, size_t& length, int value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) out[length++] = digits[--n];
}

void removeFoldersFromSignal() {
    removeUnfinishedWrite();  // a file being written would keep its folder
    // Holds the longest name claimSignalEntry accepts: a folder below PATH_MAX, two parts below 32
    // bytes, and at most 12 bytes for the slash, ten digits and the final zero.
    char path[PATH_MAX + 2 * NAME_PART_SIZE + 16];
    for (SignalEntry& entry : signalEntries) {
        if (!entry.inUse) continue;
        for (int number = 1; number <= entry.covered; ++number) {
            size_t length = 0;
            appendText(path, length, entry.folder);
            appendText(path, length, "/");
            appendText(path, length, entry.prefix);
            appendNumber(path, length, number);
            appendText(path, length, entry.suffix);
            path[length] = '\0';
            unlink(path);
        }
        rmdir(entry.folder);
    }
}

void installSignalCleanup() {
    static bool added = false;
    if (added) return;
    addSignalCleanup(removeFoldersFromSignal);
    added = true;
}

// An entry for the folder; -1 when none is free or a name does not fit, in which case only a
// signal's clean-up is missed.
int claimSignalEntry(const std::string& folder, const ScratchNames& names) {
    if (folder.size() >= PATH_MAX || names.filePrefix.size() >= NAME_PART_SIZE ||
        names.fileSuffix.size() >= NAME_PART_SIZE)
        return -1;
    for (int i = 0; i < SIGNAL_ENTRIES; ++i) {
        SignalEntry& entry = signalEntries[i];
        if (entry.inUse) continue;
        entry.covered = 0;
        std::memcpy(entry.folder, folder.c_str(), folder.size() + 1);
        std::memcpy(entry.prefix, names.filePrefix.c_str(), names.filePrefix.size() + 1);
        std::memcpy(entry.suffix, names.fileSuffix.c_str(), names.fileSuffix.size() + 1);
        // Set last, so that a signal arriving during the copies above finds the entry unused and
        // does not act on a half-written path.
        entry.inUse = 1;
        return i;
    }
    return -1;
}

bool heldByThisProcess(const std::string& folder) {
    for (const SignalEntry& entry : signalEntries)
        if (entry.inUse && folder == entry.folder) return true;
    return false;
}

std::string folderPrefix(const ScratchNames& names) {
    return "quillan-" + names.kind + "-";
}

// The process id in a folder name PREFIX + PID + "-XXXXXX"; nothing for other names.
std::optional<pid_t> ownerOf(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const size_t dash = name.find('-', prefix.size());
    // With the prefix "quillan-boards-" (15 characters), quillan-boards-1234-a1B2c3 has its dash
    // at 19 and a length of 26, which is 19 + 7. At most nine digits are accepted, so the sum
    // below cannot overflow a 32-bit pid_t.
    if (dash == std::string::npos || dash == prefix.size() || dash - prefix.size() > 9 ||
        name.size() != dash + 7)
        return std::nullopt;
    pid_t pid = 0;
    for (size_t i = prefix.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// Signal 0 sends nothing and only checks that the process exists. Another user's process gives
// EPERM, not ESRCH, and so counts as running. Ids of 0 or below are refused because kill would
// take them for process groups.
bool processEnded(pid_t pid) {
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

// PREFIX + digits + SUFFIX, or a temporary file of a write to one.
bool isScratchFile(const std::string& name, const ScratchNames& names) {
    const std::string& prefix = names.filePrefix;
    const std::string& suffix = names.fileSuffix;
    if (const std::optional<TemporaryFile> temporary = temporaryFileOf(name))
        return isScratchFile(temporary->target, names);
    // At least one character must stand between prefix and suffix: BOARD12.TMP has 11 characters
    // against 9 and leaves "12" to test, while BOARD.TMP is refused.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix))
        return false;
    const auto digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// lstat does not follow a symbolic link, so a link at the name fails the directory test. On
// success `status` is filled for the caller; intact() compares it with what make() recorded.
bool ownedDirectory(const std::string& path, struct stat& status) {
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid();
}

void removeLeftFolder(const std::string& folder, const ScratchNames& names) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isScratchFile(name, names)) unlink(it->path().c_str());
    }
    rmdir(folder.c_str());  // fails, keeping the folder, when anything else is in it
}

}  // namespace

std::vector<std::string> scratchBases() {
    std::vector<std::string> bases;
    const auto add = [&bases](const std::string& folder) {
        if (folder.empty()) return;
        std::error_code ec;
        fs::path absolute = fs::absolute(folder, ec).lexically_normal();
        if (ec) return;
        if (!absolute.has_filename() && absolute != absolute.root_path())
            absolute = absolute.parent_path();  // "/tmp/" is "/tmp"
        if (std::find(bases.begin(), bases.end(), absolute.string()) == bases.end())
            bases.push_back(absolute.string());
    };
    const char* tmp = std::getenv("TMPDIR");
    add(tmp && *tmp ? tmp : "/tmp");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache && *cache == '/')
        add(cache);
    else if (home && *home == '/')
        add(std::string(home) + "/.cache");
    add("/tmp");
    add(currentFolder());
    return bases;
}

ScratchFolder::ScratchFolder(ScratchNames names) : names_(std::move(names)) {}

ScratchFolder::~ScratchFolder() {
    remove();
}

// The folder moved from keeps its names, so that a later make() makes the same kind of folder.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept
    : names_(other.names_),  // NOLINT(performance-move-constructor-init)
      path_(std::move(other.path_)),
      device_(other.device_),
      inode_(other.inode_),
      covered_(other.covered_),
      signalEntry_(other.signalEntry_) {
    // With an empty path and entry -1, the destructor of the object moved from does nothing, so
    // the folder and its table slot keep a single owner.
    other.path_.clear();
    other.covered_ = 0;
    other.signalEntry_ = -1;
}

ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
    if (&other == this) return *this;
    remove();
    names_ = other.names_;
    path_ = std::move(other.path_);
    device_ = other.device_;
    inode_ = other.inode_;
    covered_ = other.covered_;
    signalEntry_ = other.signalEntry_;
    other.path_.clear();
    other.covered_ = 0;
    other.signalEntry_ = -1;
    return *this;
}

Status ScratchFolder::make(const std::string& base) {
    remove();
    // Before the folder exists, so that a signal can never leave it behind; not before a folder
    // is wanted at all, so that a program that never makes one keeps the signals it set.
    installSignalCleanup();
    std::string pattern =
        (fs::path(base) / (folderPrefix(names_) + std::to_string(getpid()) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in `pattern` to make the name unique and creates the folder with
    // mode 0700, which intact() later expects.
    if (!mkdtemp(pattern.data())) return Failure{std::strerror(errno)};
    struct stat status {};
    if (lstat(pattern.c_str(), &status) != 0) {
        const Failure failure{std::strerror(errno)};
        rmdir(pattern.c_str());
        return failure;
    }
    path_ = pattern;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    covered_ = 0;
    signalEntry_ = claimSignalEntry(path_, names_);
    return {};
}

// Device and inode together identify the folder, so another one made under the same name is told
// apart. Changed permissions also count as no longer intact, and remove() then leaves what is
// there alone.
bool ScratchFolder::intact() const {
    struct stat status {};
    return made() && ownedDirectory(path_, status) && status.st_dev == device_ &&
           status.st_ino == inode_ && (status.st_mode & 0777) == 0700;
}

std::string ScratchFolder::filePath(int number) const {
    if (!made()) return std::string();
    return path_ + "/" + names_.filePrefix + std::to_string(number) + names_.fileSuffix;
}

void ScratchFolder::cover(int count) {
    // The count does not shrink while the folder is held: cover(3) followed by cover(2) still has
    // files 1 to 3 removed. A number whose file was not written does no harm, as its unlink just
    // fails.
    covered_ = std::max(covered_, count);
    if (signalEntry_ >= 0) signalEntries[signalEntry_].covered = covered_;
}

void ScratchFolder::remove() {
    if (!made()) return;
    if (intact()) {  // otherwise what is there now is not this folder
        for (int number = 1; number <= covered_; ++number) unlink(filePath(number).c_str());
        rmdir(path_.c_str());
    }
    // The slot is freed only after the removal, so that a signal in the middle of it still
    // finishes the job.
    release();
}

void ScratchFolder::forget() {
    release();
}

void ScratchFolder::release() {
    if (signalEntry_ >= 0) signalEntries[signalEntry_].inUse = 0;
    signalEntry_ = -1;
    path_.clear();
    covered_ = 0;
}

void removeEndedScratchFolders(const ScratchNames& names) {
    const std::string prefix = folderPrefix(names);
    for (const std::string& base : scratchBases()) {
        std::error_code ec;
        for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const std::optional<pid_t> owner = ownerOf(name, prefix);
            if (!owner) continue;
            const std::string folder = (fs::path(base) / name).string();
            // A folder with this process's own id that is not in the table is taken as left by an
            // earlier process of that id. processEnded() could not tell, since the id is running
            // now.
            const bool ended =
                *owner == getpid() ? !heldByThisProcess(folder) : processEnded(*owner);
            struct stat status {};
            if (ended && ownedDirectory(folder, status)) removeLeftFolder(folder, names);
        }
    }
}

}  // namespace platform
