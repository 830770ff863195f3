#include "platform/terminal/terminal_sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#if QUILLAN_TERMINAL_SDL_AUDIO
#include "platform/sdl/sdl_audio.h"
#endif

namespace platform {

namespace {

#if QUILLAN_TERMINAL_SDL_AUDIO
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
#endif

}  // namespace

#if QUILLAN_TERMINAL_SDL_AUDIO
TerminalSound::TerminalSound() : audio_(openAudioQuietly()) {}
#else
TerminalSound::TerminalSound() = default;  // built without SDL audio: always silent
#endif

TerminalSound::~TerminalSound() = default;

void TerminalSound::play(const std::vector<Tone>& tones) {
#if QUILLAN_TERMINAL_SDL_AUDIO
    if (audio_) {
        audio_->playTones(tones);
        return;
    }
#endif
    silenceEnd_ = std::max(silenceEnd_, std::chrono::steady_clock::now());
    for (const Tone& tone : tones) silenceEnd_ += std::chrono::microseconds(tone.micros);
}

bool TerminalSound::waitFor(std::chrono::milliseconds timeout) {
#if QUILLAN_TERMINAL_SDL_AUDIO
    if (audio_) return audio_->waitForSoundFor(timeout);
#endif
    const auto until = std::min(silenceEnd_, std::chrono::steady_clock::now() + timeout);
    std::this_thread::sleep_until(until);
    return until == silenceEnd_;
}

}  // namespace platform
