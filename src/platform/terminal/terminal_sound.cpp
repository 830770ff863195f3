/*
 * Plays tones through SDL audio or, without it, keeps only the time they would have taken. play()
 * hands the tones to the device or moves silenceEnd_ forward, and waitFor() waits out both in
 * turn.
 */
#include "platform/terminal/terminal_sound.h"

#include <algorithm>
#include <thread>

#include "platform/audio/sdl_audio.h"

namespace platform {

TerminalSound::TerminalSound() = default;

// Defined here because the unique_ptr can delete SdlAudio only where its type is complete.
TerminalSound::~TerminalSound() = default;

void TerminalSound::play(const std::vector<Tone>& tones) {
    if (!audioTried_) {
        audioTried_ = true;
        audio_ = SdlAudio::open();
    }
    if (audio_ && audio_->playTones(tones)) return;
    // An end already past moves up to now first; otherwise tones add on: 200 ms left plus 300000
    // microseconds ends in 500 ms.
    silenceEnd_ = std::max(silenceEnd_, std::chrono::steady_clock::now());
    for (const Tone& tone : tones) silenceEnd_ += std::chrono::microseconds(tone.micros);
}

std::optional<std::chrono::steady_clock::time_point> TerminalSound::rest(
    std::chrono::steady_clock::time_point now) {
    if (!audio_) return std::nullopt;
    return audio_->rest(now);
}

bool TerminalSound::waitFor(std::chrono::milliseconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    if (audio_ && !audio_->waitForSoundFor(timeout)) return false;
    // A device that could not be opened again leaves the silent time of what it did not play.
    const auto until = std::min(silenceEnd_, start + timeout);
    std::this_thread::sleep_until(until);
    return until == silenceEnd_;
}

void TerminalSound::stop() {
    if (audio_) audio_->stop();
    silenceEnd_ = std::chrono::steady_clock::now();
}

}  // namespace platform
