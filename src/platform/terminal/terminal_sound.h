// The speaker's tones in the terminal: through SDL audio when a device opens, otherwise
// silent stretches that last as long as the tones would, so that waiting for sound still
// paces the program.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/speaker.h"

namespace platform {

class SdlAudio;

class TerminalSound {
public:
    // The audio device is tried at the first tone; SdlAudio keeps the audio libraries from
    // writing to the terminal.
    TerminalSound();
    ~TerminalSound();
    TerminalSound(const TerminalSound&) = delete;
    TerminalSound& operator=(const TerminalSound&) = delete;

    void play(const std::vector<Tone>& tones);
    // Waits at most `timeout` for everything played so far to finish; true when it has.
    [[nodiscard]] bool waitFor(std::chrono::milliseconds timeout);
    // Rests the audio device between sounds (SdlAudio::rest); when to call again, if ever.
    std::optional<std::chrono::steady_clock::time_point> rest(
        std::chrono::steady_clock::time_point now);
    // Silence at once: what is sounding and everything queued are dropped.
    void stop();

private:
    std::unique_ptr<SdlAudio> audio_;  // none before the first tone, or when no device opened
    bool audioTried_ = false;
    std::chrono::steady_clock::time_point silenceEnd_{};
};

}  // namespace platform
