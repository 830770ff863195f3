#include "world/recovery_writer.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/exit_cleanup.h"
#include "world/recovery_copy.h"

namespace world {

namespace {

// Whether the copy was written; why not does not matter, as the keeper says only that there is
// no copy.
[[nodiscard]] bool write(const CopyToWrite& copy) {
    // Nothing may escape the thread, which would end the program with the world unsaved.
    try {
        return static_cast<bool>(
            writeRecoveryCopy(copy.world, copy.unsavedFont, copy.path, copy.openBoard));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

RecoveryWriter::~RecoveryWriter() {
    stop();
}

bool RecoveryWriter::startThread() {
    if (threadless_) return false;
    try {
        platform::withEndingSignalsBlocked(
            [this] { thread_ = std::thread(&RecoveryWriter::run, this); });
    } catch (const std::system_error&) {
        threadless_ = true;
    }
    return !threadless_;
}

void RecoveryWriter::hand(CopyToWrite copy) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable() && !startThread()) {
        lock.unlock();
        const bool written = write(copy);
        lock.lock();
        outcome_ = written;
        return;
    }
    waiting_ = std::move(copy);
    changed_.notify_all();
}

void RecoveryWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void RecoveryWriter::drop() {
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_.reset();
    changed_.wait(lock, [this] { return !writing_; });
}

void RecoveryWriter::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
}

std::optional<bool> RecoveryWriter::takeOutcome() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
}

void RecoveryWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // asked to stop, and nothing is left to write
        std::optional<CopyToWrite> copy = std::exchange(waiting_, std::nullopt);
        writing_ = true;
        lock.unlock();
        const bool written = write(*copy);
        copy.reset();  // the records it shared go here, not under the lock
        lock.lock();
        writing_ = false;
        outcome_ = written;
        changed_.notify_all();
    }
}

}  // namespace world
