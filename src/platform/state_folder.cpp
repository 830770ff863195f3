/*
 * Finds and makes the state folder, and wraps a few POSIX and std::filesystem calls on files.
 * Failures come back as return values, and the filesystem queries that can fail take an error_code
 * instead of throwing. Only absolutePath passes its argument through resolveFileName; the others
 * use the path as given.
 */
#include "platform/state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/dos_files.h"

namespace fs = std::filesystem;

namespace platform {

std::string stateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return (fs::path(state) / "quillan").lexically_normal().string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return (fs::path(home) / ".local" / "state" / "quillan").lexically_normal().string();
    return {};
}

Status makePrivateFolder(const std::string& hostPath) {
    if (hostPath.empty()) return Failure{"There is no folder to make"};
    // Each part in turn, so that the parents made here are private too.
    fs::path made;
    std::error_code ec;
    for (const fs::path& part : fs::path(hostPath)) {
        // For "/a/b" this grows through "/", "/a" and "/a/b", so a parent always exists before its
        // child is made.
        made /= part;
        // A folder that is there is taken, whatever mkdir says of it: Emscripten refuses "/"
        // with EINVAL, not EEXIST.
        if (mkdir(made.c_str(), 0700) == 0 || errno == EEXIST || fs::is_directory(made, ec))
            continue;
        return Failure{std::strerror(errno)};
    }
    struct stat status {};
    // EEXIST is also what mkdir reports for a plain file, so the finished path is checked once
    // more.
    if (stat(hostPath.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return Failure{"It is not a folder"};
    return {};
}

std::string absolutePath(const std::string& dosName) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(resolveFileName(dosName), ec);
    if (ec) return resolveFileName(dosName);
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    // If links cannot be followed, the path is only tidied as text, without consulting the disk.
    return (ec ? absolute.lexically_normal() : canonical).string();
}

std::optional<int64_t> modificationTime(const std::string& hostPath) {
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
    return static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

bool removeHostFile(const std::string& hostPath) {
    return !hostPath.empty() && unlink(hostPath.c_str()) == 0;
}

bool renameHostFile(const std::string& from, const std::string& to) {
    // POSIX rename swaps the target in one step, but fails across file systems.
    return !from.empty() && !to.empty() && rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> folderEntries(const std::string& hostPath) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error part way ends the loop, and the names gathered so far are returned, in no set
    // order.
    for (fs::directory_iterator it(hostPath, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

}  // namespace platform
