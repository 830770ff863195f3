// The speaker's tones as a square wave: a bounded queue that the program fills and the
// audio thread drains into sample buffers. Holds no SDL types, so it is tested without an
// audio device.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/speaker.h"

namespace platform {

class ToneQueue {
public:
    static constexpr int16_t AMPLITUDE = 6000;  // a square wave is loud: well below full scale
    static constexpr size_t DEFAULT_CAPACITY = 8192;
    // The audio thread renders a buffer every few milliseconds; when it has not come for this
    // long the device has stopped, and waiting for it would hang the program.
    static constexpr std::chrono::milliseconds STALL_LIMIT{1000};

    // `lead`: how many samples may still be left to render when a wait counts the sound as
    // played, so that the tones pushed next are rendered straight after it instead of behind
    // the silence that fills a buffer once the queue runs dry. One device buffer is enough.
    explicit ToneQueue(int sampleRate, size_t capacity = DEFAULT_CAPACITY, long lead = 0);

    // Appends the tones. Returns at once unless the queue is full; then waits for room.
    void push(const std::vector<Tone>& tones);
    // True once every tone pushed so far has been rendered; waits up to `timeout` for that.
    // A stalled device counts as done: its sound is dropped.
    [[nodiscard]] bool waitUntilPlayed(std::chrono::milliseconds timeout);
    void waitUntilPlayed();
    // True when nothing at all is left to render, the lead included; does not wait. The
    // device may be paused then without cutting a tone short.
    bool drained();
    // Drops the tone being rendered and everything queued: silence from the next buffer on.
    void stop();

    // Audio thread: fills `frames` mono samples, silence once the queue is empty. Holds the
    // lock only while it fills the buffer; never waits on the program.
    void render(int16_t* out, size_t frames);

private:
    using Clock = std::chrono::steady_clock;

    bool drainedLocked() const { return remaining_ == 0 && queue_.empty(); }
    // More than the lead is still to be rendered.
    bool pending() const {
        return remaining_ + queuedMicros_ * sampleRate_ / MICROS_PER_SECOND > lead_;
    }
    bool stalled(Clock::time_point now) const { return now - lastRender_ > STALL_LIMIT; }
    void dropSound();
    long samplesOf(long micros);  // carries the rounding, so a run of tones keeps its length

    static constexpr long long MICROS_PER_SECOND = 1000000;

    const int sampleRate_;
    const size_t capacity_;
    const long lead_;

    // Everything below is guarded by mutex_.
    std::mutex mutex_;
    std::condition_variable roomAvailable_;
    std::condition_variable played_;
    std::deque<Tone> queue_;
    long long queuedMicros_ = 0;  // the length of the queued tones
    Clock::time_point lastRender_;
    int hz_ = 0;          // the tone being rendered
    long remaining_ = 0;  // its samples still to render
    long carry_ = 0;      // micros × rate below one sample, carried to the next tone
    long phase_ = 0;      // 0 .. sampleRate - 1: position in the square wave's period
};

}  // namespace platform
