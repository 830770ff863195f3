// The machine's idle work: handed every pass of a waiting loop, told whether the pass took a
// key, given a last chance when the program is ended from within a loop; and the hang-up and
// SIGTERM that, deferred, end the program at its next idle instead of at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/exit_cleanup.h"
#include "platform/headless/headless_machine.h"
#include "support/headless_fixture.h"

namespace {

struct Recorder : platform::IdleWork {
    std::string passes;  // "k" for a pass that took a key, "." for a quiet one
    int endings = 0;
    void passEnded(platform::Machine&, bool keyTaken) override { passes += keyTaken ? 'k' : '.'; }
    void programEnding(platform::Machine&) override { ++endings; }
};

TEST(IdleWork, IsHandedEveryPassAndToldWhetherItTookAKey) {
    auto m = testing_support::machineWithKeys("a<Wait:30>b<Wait:20>");
    Recorder work;
    m.setIdleWork(&work);
    // A dialog's passes, each an idle and then a poll, until the script's end ends the program.
    EXPECT_THROW(
        for (;;) {
            m.idle();
            m.pollKey();
        },
        platform::ProgramEnd);
    EXPECT_THAT(work.passes, ::testing::MatchesRegex("\\.k\\.+k\\.+"))
        << "quiet before the first key, busy after each key, quiet while the script waits";
    EXPECT_EQ(work.endings, 0) << "an automated end is no last chance";

    const std::string seen = work.passes;
    auto other = testing_support::machineWithKeys("a");
    other.setIdleWork(&work);
    other.setIdleWork(nullptr);
    other.idle();
    EXPECT_EQ(work.passes, seen) << "no work once it is taken away";
}

// A machine whose loop is ended from within, as the terminal's end of input ends it.
class EndedMachine : public platform::HeadlessMachine {
public:
    EndedMachine() : HeadlessMachine({}) {}
    void endNow(int status) { endProgram(status); }
};

TEST(IdleWork, HasALastChanceWhenTheProgramIsEndedFromWithinALoop) {
    EndedMachine m;
    Recorder work;
    m.setIdleWork(&work);
    try {
        m.endNow(1);
        FAIL() << "endProgram returned";
    } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
        EXPECT_FALSE(end.discardsRecovery);
    }
    EXPECT_EQ(work.endings, 1);
}

// In a child process of its own, as the signal handling is the process's: SIGHUP or SIGTERM,
// once deferred, is noted and wakes the waker; the next idle gives the last chance and ends the
// program with 128 + the signal; a second signal before that ends it at once.
int wakes = 0;
void countWake() {
    ++wakes;
}

int runChild(int signal, bool twice) {
    const pid_t pid = fork();
    if (pid == 0) {
        platform::deferEndingSignals();
        platform::setEndingWaker(countWake);
        auto m = testing_support::machineWithKeys("x");  // the script's end is not the end here
        Recorder work;
        m.setIdleWork(&work);
        raise(signal);
        if (wakes != 1 || !platform::endingSignalPending()) _exit(10);
        if (twice) raise(signal);  // ends the child here
        try {
            m.idle();
        } catch (const platform::ProgramEnd& end) {
            _exit(work.endings == 1 && end.status == 128 + signal ? 20 : 11);
        }
        _exit(12);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A thread started with the ending signals blocked never takes one (they reach the main thread,
// whose loops wait for them); the caller's mask is as it was afterwards, a start that fails too.
TEST(EndingSignals, AThreadStartedWithThemBlockedNeverTakesThemAndTheCallerStaysAsItWas) {
    const auto blocked = [](int signal) {
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        return sigismember(&mask, signal) == 1;
    };
    std::vector<int> blockedInThread;
    std::thread thread;
    platform::withEndingSignalsBlocked([&] {
        thread = std::thread([&] {
            for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGSEGV})
                if (blocked(signal)) blockedInThread.push_back(signal);
        });
    });
    thread.join();
    EXPECT_THAT(blockedInThread, ::testing::ElementsAre(SIGHUP, SIGTERM, SIGINT, SIGQUIT))
        << "a crash stays the crashing thread's";
    EXPECT_FALSE(blocked(SIGHUP));
    EXPECT_THROW(platform::withEndingSignalsBlocked([] { throw std::runtime_error("no thread"); }),
                 std::runtime_error);
    EXPECT_FALSE(blocked(SIGTERM));
}

TEST(EndingSignals, DeferredTheyEndTheProgramAtItsNextIdleAndASecondOneAtOnce) {
    for (const int signal : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal);
        const int once = runChild(signal, false);
        ASSERT_TRUE(WIFEXITED(once));
        EXPECT_EQ(WEXITSTATUS(once), 20);
        const int twice = runChild(signal, true);
        ASSERT_TRUE(WIFSIGNALED(twice));
        EXPECT_EQ(WTERMSIG(twice), signal);
    }
}

}  // namespace
