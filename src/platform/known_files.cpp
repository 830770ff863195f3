/*
 * Remembers files by device and inode, looked up afresh from the name at each call.
 */
#include "platform/known_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos_files.h"

namespace platform {

// An empty name has no identity, which is how noteWorldRead("") clears the world's file.
std::optional<FileIdentity> identityOf(const std::string& dosName) {
    struct stat status {};
    if (dosName.empty() || stat(resolveFileName(dosName).c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<uintmax_t>(status.st_dev),
                        static_cast<uintmax_t>(status.st_ino)};
}

// Uses lstat, not stat, so a link counts even when its target is gone.
bool nameTaken(const std::string& dosName) {
    struct stat status {};
    return !dosName.empty() && lstat(resolveFileName(dosName).c_str(), &status) == 0;
}

// Call it once the file is on the disk; a name that leads to no file is not recorded.
void KnownFiles::noteWritten(const std::string& dosName) {
    const std::optional<FileIdentity> file = identityOf(dosName);
    if (file && std::find(written_.begin(), written_.end(), *file) == written_.end())
        written_.push_back(*file);
}

bool KnownFiles::wrote(const std::string& dosName) const {
    const std::optional<FileIdentity> file = identityOf(dosName);
    return file && std::find(written_.begin(), written_.end(), *file) != written_.end();
}

void KnownFiles::noteWorldRead(const std::string& dosName) {
    worldRead_ = identityOf(dosName);
    worldSaved_.reset();
}

void KnownFiles::noteWorldSaved(const std::string& dosName) {
    noteWritten(dosName);
    worldSaved_ = identityOf(dosName);
}

bool KnownFiles::isOpenWorldsFile(const std::string& dosName) const {
    const std::optional<FileIdentity> file = identityOf(dosName);
    // The test of file comes first because two empty optionals compare equal, and a missing file
    // would match an unset worldRead_.
    return file && (file == worldRead_ || file == worldSaved_);
}

}  // namespace platform
