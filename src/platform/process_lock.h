// Lock files that say a running program holds something (an editor has a world open): each
// holds the program's process id, and the program keeps it locked (flock) for as long as it
// holds it, so that a lock left by a program that ended, however it ended, is told from a live
// one, even when its process id has since gone to another program. Host paths.
#pragma once

#include <optional>
#include <string>

#include "platform/result.h"

namespace platform {

// This program's process id.
int thisProcessId();

class ProcessLock {
public:
    ProcessLock() = default;
    ~ProcessLock() { release(); }
    ProcessLock(ProcessLock&& other) noexcept;
    ProcessLock& operator=(ProcessLock&& other) noexcept;
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    // Makes the lock file at the host path, locked, in place of the one held before. It is made
    // under another name and renamed into place, so that nobody sees it before it is locked; a
    // link or anything else in its place is replaced, never followed. The reason when it
    // cannot be made (nothing is held then).
    Status take(const std::string& hostPath);
    bool held() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // Removes the lock file and lets go of it.
    void release();

private:
    int fd_ = -1;
    std::string path_;
};

// The process id of the running program that holds the lock file at the host path; nothing
// when none does (no such file, or one that a program which ended left behind). On a file
// system without locks, a running process of the id the file holds counts as holding it.
std::optional<int> lockHolder(const std::string& hostPath);

}  // namespace platform
