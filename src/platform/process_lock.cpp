#include "platform/process_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/write_all.h"

namespace platform {

namespace {

// The process id a lock file holds: its digits up to the line end.
std::optional<int> recordedProcess(int fd) {
    char text[24] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    int pid = 0;
    const auto [end, error] = std::from_chars(text, text + got, pid);
    if (error != std::errc() || pid <= 0 || (end != text + got && *end != '\n'))
        return std::nullopt;
    return pid;
}

bool processRuns(int pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int thisProcessId() {
    return static_cast<int>(getpid());
}

ProcessLock::ProcessLock(ProcessLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ProcessLock& ProcessLock::operator=(ProcessLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

Status ProcessLock::take(const std::string& hostPath) {
    release();
    const std::string made = hostPath + ".new";
    unlink(made.c_str());
    const int fd = open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Failure{std::strerror(errno)};
    // A file system without locks still takes the file: the process id then tells.
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK ||
                        errno == EOPNOTSUPP || errno == EINVAL;
    const std::string pid = std::to_string(thisProcessId()) + "\n";
    if (!locked || !writeAll(fd, pid) || rename(made.c_str(), hostPath.c_str()) != 0) {
        const Failure failure{std::strerror(errno)};
        close(fd);
        unlink(made.c_str());
        return failure;
    }
    fd_ = fd;
    path_ = hostPath;
    return {};
}

void ProcessLock::release() {
    if (fd_ < 0) return;
    unlink(path_.c_str());  // before the lock goes, so that nobody takes a free lock for stale
    close(fd_);
    fd_ = -1;
    path_.clear();
}

std::optional<int> lockHolder(const std::string& hostPath) {
    // Without waiting: whatever stands under the name, a fifo included, is looked at at once.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<int> holder = recordedProcess(fd);
    if (flock(fd, LOCK_SH | LOCK_NB) == 0) {
        holder.reset();  // nobody holds it
    } else if (errno != EWOULDBLOCK) {
        if (holder && !processRuns(*holder)) holder.reset();
    } else if (!holder) {
        holder = 0;  // held, by a program that has not said which
    }
    close(fd);
    return holder;
}

}  // namespace platform
