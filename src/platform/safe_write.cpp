#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/exit_cleanup.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// The temporary file being written, for removal when a signal ends the program meanwhile.
char pendingTemporary[PATH_MAX + 32];
volatile std::sig_atomic_t temporaryPending = 0;

void notePending(const std::string& path) {
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        addSignalCleanup(removeUnfinishedWrite);
        cleanupAdded = true;
    }
    if (path.size() >= sizeof pendingTemporary) return;
    std::memcpy(pendingTemporary, path.c_str(), path.size() + 1);
    temporaryPending = 1;
}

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

mode_t creationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The permissions the new file gets; false (with the reason) when the target must not be
// replaced.
bool checkTarget(const std::string& target, mode_t& mode, std::string& error) {
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            error = reasonOf(errno);
            return false;
        }
        mode = creationMode();
        return true;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "It is not a plain file";
        return false;
    }
    if ((status.st_mode & S_IWUSR) == 0) {
        error = "The file is read-only";
        return false;
    }
    mode = status.st_mode & 07777;
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// When this program started (as near as static initialisation tells): temporary files older
// than this cannot belong to one of its own writes. Taken from the coarse clock that stamps
// files, so that a file made after the start never looks older than it.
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

// mkstemp's six characters, from the letters and digits.
constexpr size_t TEMPORARY_SUFFIX_LENGTH = 6;

// Makes the rename itself durable.
void flushFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void removeUnfinishedWrite() {
    if (temporaryPending) unlink(pendingTemporary);
}

std::optional<std::string> temporaryFileTarget(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    if (fileName.size() < 2 || fileName[0] != '.' || dot == std::string_view::npos || dot < 2 ||
        fileName.size() - dot - 1 != TEMPORARY_SUFFIX_LENGTH)
        return std::nullopt;
    for (const char c : fileName.substr(dot + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    return std::string(fileName.substr(1, dot - 1));
}

void removeInterruptedWrites(const std::string& dosFolder, std::string_view extension) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(resolveFileName(dosFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<std::string> target = temporaryFileTarget(name);
        if (!target || !endsWithIgnoringCase(*target, extension)) continue;
        const std::string path = it->path().string();
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != geteuid() || !before(status.st_mtim, PROGRAM_START))
            continue;
        unlink(path.c_str());
    }
}

bool writeFileSafely(const std::string& hostPath, std::string_view bytes, std::string& error,
                     Durability durability) {
    const std::string target = followLink(hostPath);
    mode_t mode = 0;
    if (!checkTarget(target, mode, error)) return false;

    const std::string folder = folderOf(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + "/." + base + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = reasonOf(errno);
        return false;
    }
    notePending(temporary);

    const bool durable = durability == Durability::FLUSHED_TO_DISK;
    bool ok = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && (!durable || fsync(fd) == 0);
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        error = reasonOf(failure);
    }
    temporaryPending = 0;
    if (ok && durable) flushFolder(folder);
    return ok;
}

}  // namespace platform
