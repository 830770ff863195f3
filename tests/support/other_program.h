// Another program that holds a lock file (platform/process_lock.h), as a running editor holds
// the lock beside its recovery copy, until it is ended as a crash would end it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/process_lock.h"

namespace testing_support {

class OtherProgram {
public:
    explicit OtherProgram(const std::string& lockPath) {
        const std::filesystem::path folder = std::filesystem::path(lockPath).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            platform::ProcessLock lock;
            const char taken = lock.take(lockPath) ? 'y' : 'n';
            (void)!write(ready[1], &taken, 1);
            for (;;) pause();
        }
        close(ready[1]);
        char taken = 0;
        EXPECT_EQ(read(ready[0], &taken, 1), 1);
        EXPECT_EQ(taken, 'y') << "the other program took the lock";
        close(ready[0]);
    }
    ~OtherProgram() { end(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Ends it with SIGKILL: nothing of it is cleaned up.
    void end() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    int pid() const { return pid_; }

private:
    int pid_ = 0;
};

}  // namespace testing_support
