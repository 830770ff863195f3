#include "platform/safe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "platform/dos_files.h"
#include "platform/exit_cleanup.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// The temporary files being written, for removal when a signal ends the program meanwhile: a
// slot for each write under way, on whichever thread (the main one, the recovery copy's).
constexpr int PENDING_SLOTS = 4;
enum SlotState : int { FREE, FILLING, PENDING };
struct PendingSlot {
    std::atomic<int> state{FREE};
    char path[PATH_MAX + 32];
};
PendingSlot pendingSlots[PENDING_SLOTS];
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

// The slot of one write, for as long as it lives; none when every slot is taken or the path is
// too long for one, and the write then goes on without the signal's clean-up, as before a
// handler existed.
class PendingWrite {
public:
    explicit PendingWrite(const std::string& path) {
        static std::once_flag cleanupAdded;
        std::call_once(cleanupAdded, [] { addSignalCleanup(removeUnfinishedWrite); });
        if (path.size() >= sizeof PendingSlot::path) return;
        for (PendingSlot& candidate : pendingSlots) {
            int expected = FREE;
            if (!candidate.state.compare_exchange_strong(expected, FILLING)) continue;
            std::memcpy(candidate.path, path.c_str(), path.size() + 1);
            candidate.state.store(PENDING, std::memory_order_release);
            slot_ = &candidate;
            return;
        }
    }
    ~PendingWrite() {
        if (slot_) slot_->state.store(FREE, std::memory_order_release);
    }
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;

private:
    PendingSlot* slot_ = nullptr;
};

std::string reasonOf(int error) {
    return std::strerror(error);
}

// The file a write should replace: the target itself, or what it links to.
std::string followLink(const std::string& path) {
    struct stat linkStatus {};
    if (lstat(path.c_str(), &linkStatus) != 0 || !S_ISLNK(linkStatus.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;  // a dangling link is replaced by the new file
    std::string resolved = real;
    std::free(real);
    return resolved;
}

// The permissions open() gives a new file: 0666 less the umask. Read from the system where it
// tells (Linux), since setting the umask to learn it would, for that moment, make the files
// another thread creates open to all; elsewhere (a web page, one thread) set and put back.
mode_t creationMode() {
    if (const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC); fd >= 0) {
        char status[4096];
        const ssize_t got = read(fd, status, sizeof status - 1);
        close(fd);
        status[std::max<ssize_t>(got, 0)] = '\0';
        if (const char* field = std::strstr(status, "\nUmask:"))
            return 0666 & ~static_cast<mode_t>(std::strtoul(field + 7, nullptr, 8));
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The permissions of the new file; the reason when the existing file must not be replaced:
// one of this user's own that is read-only, or (following links) anything but a regular file.
Result<mode_t> checkTarget(const std::string& target, Links links) {
    struct stat status {};
    const int found =
        links == Links::FOLLOW ? stat(target.c_str(), &status) : lstat(target.c_str(), &status);
    if (found != 0) {
        if (errno != ENOENT) return Failure{reasonOf(errno)};
        return creationMode();
    }
    const bool ownPlainFile =
        S_ISREG(status.st_mode) &&
        (links == Links::FOLLOW || (status.st_uid == geteuid() && status.st_nlink == 1));
    if (!ownPlainFile) {
        if (links == Links::FOLLOW || S_ISDIR(status.st_mode))
            return Failure{"It is not a plain file"};
        return creationMode();  // what stood at the name goes; nothing of it is kept
    }
    if ((status.st_mode & S_IWUSR) == 0) return Failure{"The file is read-only"};
    return static_cast<mode_t>(status.st_mode & 07777);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// When this program started (as near as static initialisation tells): a temporary file of
// this process's id older than this cannot belong to one of its own writes. Taken from the
// coarse clock that stamps files, so that a file made after the start never looks older.
const timespec PROGRAM_START = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}();

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           upperCase(std::string(text.substr(text.size() - ending.size()))) ==
               upperCase(std::string(ending));
}

// ".TARGET" + TEMPORARY_MARKER + pid + "-" + mkstemp's six letters or digits.
constexpr std::string_view TEMPORARY_MARKER = ".quillan-";
constexpr size_t TEMPORARY_SUFFIX_LENGTH = 6;
constexpr size_t MOST_PID_DIGITS = 9;

bool writerHasEnded(const TemporaryFile& temporary, const struct stat& status) {
    if (temporary.writer == getpid()) return before(status.st_mtim, PROGRAM_START);
    return kill(static_cast<pid_t>(temporary.writer), 0) != 0 && errno == ESRCH;
}

// Makes the rename itself durable.
void flushFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void removeUnfinishedWrite() {
    for (PendingSlot& slot : pendingSlots)
        if (slot.state.load(std::memory_order_acquire) == PENDING) unlink(slot.path);
}

std::optional<TemporaryFile> temporaryFileOf(std::string_view fileName) {
    const size_t marker = fileName.rfind(TEMPORARY_MARKER);
    if (fileName.size() < 2 || fileName[0] != '.' || marker == std::string_view::npos || marker < 2)
        return std::nullopt;
    const std::string_view tail = fileName.substr(marker + TEMPORARY_MARKER.size());
    const size_t dash = tail.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > MOST_PID_DIGITS ||
        tail.size() - dash - 1 != TEMPORARY_SUFFIX_LENGTH)
        return std::nullopt;
    long writer = 0;
    for (const char c : tail.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        writer = writer * 10 + (c - '0');
    }
    for (const char c : tail.substr(dash + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    if (writer == 0) return std::nullopt;
    return TemporaryFile{std::string(fileName.substr(1, marker - 1)), writer};
}

void removeInterruptedWrites(const std::string& dosFolder, std::string_view extension) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(resolveFileName(dosFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::optional<TemporaryFile> temporary =
            temporaryFileOf(it->path().filename().string());
        if (!temporary || !endsWithIgnoringCase(temporary->target, extension)) continue;
        const std::string path = it->path().string();
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != geteuid() || !writerHasEnded(*temporary, status))
            continue;
        unlink(path.c_str());
    }
}

Status writeFileSafely(const std::string& hostPath, std::string_view bytes, Durability durability,
                       Links links) {
    return writeFileSafely(hostPath, std::span<const std::string_view>(&bytes, 1), durability,
                           links);
}

Status writeFileSafely(const std::string& hostPath, std::span<const std::string_view> parts,
                       Durability durability, Links links) {
    const std::string target = links == Links::FOLLOW ? followLink(hostPath) : hostPath;
    const Result<mode_t> mode = checkTarget(target, links);
    if (!mode) return mode.error();

    const std::string folder = folderOf(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary =
        folder + "/." + base + std::string(TEMPORARY_MARKER) + std::to_string(getpid()) + "-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return Failure{reasonOf(errno)};
    bool ok = false;
    int failure = 0;
    {
        const PendingWrite pending(temporary);
        const bool durable = durability == Durability::FLUSHED_TO_DISK;
        ok = writeAllParts(fd, parts) && fchmod(fd, *mode) == 0 && (!durable || fsync(fd) == 0);
        failure = ok ? 0 : errno;
        if (close(fd) != 0 && ok) {
            ok = false;
            failure = errno;
        }
        if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
            ok = false;
            failure = errno;
        }
        if (!ok) unlink(temporary.c_str());
    }
    if (!ok) return Failure{reasonOf(failure)};
    if (durability == Durability::FLUSHED_TO_DISK) flushFolder(folder);
    return {};
}

Status writeScratchFile(const std::string& hostPath, std::string_view bytes) {
    const int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return Failure{reasonOf(errno)};
    // Over the old bytes, never truncating to nothing first: a file emptied and written again
    // is flushed at its close by some file systems (ext4), which costs as much as a new file.
    // Cut only when it held more: even a cut to its own length costs a journal entry there, and
    // a new file (every file of a load's store) holds nothing.
    struct stat status {};
    const auto length = static_cast<off_t>(bytes.size());
    bool ok = fstat(fd, &status) == 0 && writeAll(fd, bytes) &&
              (status.st_size <= length || ftruncate(fd, length) == 0);
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) return Failure{reasonOf(failure)};
    return {};
}

}  // namespace platform
