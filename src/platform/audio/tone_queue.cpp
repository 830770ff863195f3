/*
 * Passes tones from the program to the audio thread and synthesizes them as a square wave. push
 * appends under the mutex, render takes tones off the front and turns them into samples, and both
 * keep queuedMicros_ in step with the queue so that the waits can tell how much is left. Code that
 * waits checks lastRender_ and drops the sound when rendering has stopped.
 */
#include "platform/audio/tone_queue.h"

#include <algorithm>

namespace platform {

ToneQueue::ToneQueue(int sampleRate, size_t capacity, long lead)
    : sampleRate_(sampleRate), capacity_(capacity), lead_(lead), lastRender_(Clock::now()) {}

void ToneQueue::push(const std::vector<Tone>& tones) {
    std::unique_lock lock(mutex_);
    // A device paused while there was nothing to play has not stalled: its time counts from now.
    if (drainedLocked()) lastRender_ = Clock::now();
    for (const Tone& tone : tones) {
        // wait_for releases the mutex, so render can make room meanwhile. dropSound empties the
        // whole queue, including tones this call already added.
        while (queue_.size() >= capacity_) {
            if (stalled(Clock::now()))
                dropSound();
            else
                roomAvailable_.wait_for(lock, STALL_LIMIT / 4);
        }
        queue_.push_back(tone);
        queuedMicros_ += std::max(tone.micros, 0L);
    }
}

bool ToneQueue::waitUntilPlayed(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (!pending()) return true;
        const auto now = Clock::now();
        if (stalled(now)) {
            dropSound();
            return true;
        }
        if (now >= deadline) return false;
        // The extra tenth puts the wake-up past the limit, since stalled() needs strictly more
        // than it.
        played_.wait_until(lock, std::min(deadline, lastRender_ + STALL_LIMIT + STALL_LIMIT / 10));
    }
}

bool ToneQueue::drained() {
    std::lock_guard lock(mutex_);
    return drainedLocked();
}

void ToneQueue::waitUntilPlayed() {
    while (!waitUntilPlayed(STALL_LIMIT)) {
    }
}

void ToneQueue::stop() {
    std::lock_guard lock(mutex_);
    dropSound();
}

// The caller must hold mutex_.
void ToneQueue::dropSound() {
    queue_.clear();
    queuedMicros_ = 0;
    remaining_ = 0;
    roomAvailable_.notify_all();
    played_.notify_all();
}

long ToneQueue::samplesOf(long micros) {
    // At 44100 Hz a 1000-microsecond tone is 44.1 samples: 44 now, the rest carried, so ten make
    // 441.
    const long long scaled = static_cast<long long>(std::max(micros, 0L)) * sampleRate_ + carry_;
    carry_ = static_cast<long>(scaled % MICROS_PER_SECOND);
    return static_cast<long>(scaled / MICROS_PER_SECOND);
}

void ToneQueue::render(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    lastRender_ = Clock::now();
    while (frames > 0) {
        if (remaining_ == 0) {
            if (queue_.empty()) break;
            const Tone tone = queue_.front();
            queue_.pop_front();
            queuedMicros_ -= std::max(tone.micros, 0L);
            roomAvailable_.notify_one();
            hz_ = tone.hz;
            // A tone shorter than one sample can give 0 here; the loop then takes the next one.
            remaining_ = samplesOf(tone.micros);
            continue;
        }
        const size_t count = std::min(frames, static_cast<size_t>(remaining_));
        for (size_t i = 0; i < count; ++i) {
            if (hz_ <= 0) {
                out[i] = 0;
                continue;
            }
            // At 44100 samples a second, 441 Hz gives 50 samples high, then 50 low.
            out[i] = 2 * phase_ < sampleRate_ ? AMPLITUDE : -AMPLITUDE;
            phase_ = (phase_ + hz_) % sampleRate_;
        }
        out += count;
        frames -= count;
        remaining_ -= static_cast<long>(count);
    }
    std::fill(out, out + frames, int16_t{0});
    if (!pending()) played_.notify_all();
}

}  // namespace platform
