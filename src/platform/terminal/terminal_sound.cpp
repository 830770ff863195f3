#include "platform/terminal/terminal_sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/audio/sdl_audio.h"

namespace platform {

namespace {

// Audio libraries report a missing device on standard error, which is the editor's screen
// here: they get /dev/null while the device is opened.
std::unique_ptr<SdlAudio> openAudioQuietly() {
    const int savedError = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool redirected = savedError >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    std::unique_ptr<SdlAudio> audio = SdlAudio::open();
    if (redirected) dup2(savedError, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
    if (savedError >= 0) close(savedError);
    return audio;
}

}  // namespace

TerminalSound::TerminalSound() = default;

TerminalSound::~TerminalSound() = default;

void TerminalSound::play(const std::vector<Tone>& tones) {
    if (!audioTried_) {
        audioTried_ = true;
        audio_ = openAudioQuietly();
    }
    if (audio_) {
        audio_->playTones(tones);
        return;
    }
    silenceEnd_ = std::max(silenceEnd_, std::chrono::steady_clock::now());
    for (const Tone& tone : tones) silenceEnd_ += std::chrono::microseconds(tone.micros);
}

bool TerminalSound::pauseWhenPlayed() {
    return !audio_ || audio_->pauseWhenPlayed();
}

bool TerminalSound::waitFor(std::chrono::milliseconds timeout) {
    if (audio_) return audio_->waitForSoundFor(timeout);
    const auto until = std::min(silenceEnd_, std::chrono::steady_clock::now() + timeout);
    std::this_thread::sleep_until(until);
    return until == silenceEnd_;
}

void TerminalSound::stop() {
    if (audio_) audio_->stop();
    silenceEnd_ = std::chrono::steady_clock::now();
}

}  // namespace platform
