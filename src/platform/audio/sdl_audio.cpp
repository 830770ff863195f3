#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/sdl_init.h"

namespace platform {

namespace {

constexpr int SAMPLE_RATE = 44100;
// About 23 ms. A waiting request returns once no more than this is left to render, so the
// next notes follow without a gap: up to two buffers before the sound is heard.
constexpr Uint16 BUFFER_FRAMES = 1024;

// Some audio libraries report a missing device or server on standard error, which is the
// user's terminal, or the editor's very screen in the terminal: they get /dev/null while a
// device opens.
class SilencedStandardError {
public:
    SilencedStandardError()
        : saved_(dup(STDERR_FILENO)), nowhere_(::open("/dev/null", O_WRONLY | O_CLOEXEC)) {
        redirected_ = saved_ >= 0 && nowhere_ >= 0 && dup2(nowhere_, STDERR_FILENO) >= 0;
    }
    ~SilencedStandardError() {
        if (redirected_) dup2(saved_, STDERR_FILENO);
        if (nowhere_ >= 0) close(nowhere_);
        if (saved_ >= 0) close(saved_);
    }
    SilencedStandardError(const SilencedStandardError&) = delete;
    SilencedStandardError& operator=(const SilencedStandardError&) = delete;

private:
    int saved_;
    int nowhere_;
    bool redirected_ = false;
};

void renderQueue(void* queue, Uint8* stream, int bytes) {
    static_cast<ToneQueue*>(queue)->render(reinterpret_cast<int16_t*>(stream),
                                           static_cast<size_t>(bytes) / sizeof(int16_t));
}

}  // namespace

struct SdlAudio::Device {
    // Starts the audio subsystem and opens the default device on `queue`, paused; nothing
    // when either fails.
    static std::unique_ptr<Device> open(ToneQueue& queue) {
        const SilencedStandardError silenced;
        const QuietStart quiet;
        if (!startSdl(SDL_INIT_AUDIO)) return nullptr;
        SDL_AudioSpec wanted{};
        wanted.freq = SAMPLE_RATE;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = BUFFER_FRAMES;
        wanted.callback = &renderQueue;
        wanted.userdata = &queue;
        // The queue's rate is fixed before the callback can run: SDL converts if it must.
        SDL_AudioSpec obtained{};
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (id == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        return std::make_unique<Device>(id);
    }

    explicit Device(SDL_AudioDeviceID opened) : id(opened) {}
    ~Device() {
        SDL_CloseAudioDevice(id);  // stops the callback and ends the device's thread
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void pause(bool pausing) {
        SDL_PauseAudioDevice(id, pausing ? 1 : 0);
        paused = pausing;
    }

    const SDL_AudioDeviceID id;
    bool paused = true;  // SDL opens a device paused
};

SdlAudio::SdlAudio(std::chrono::milliseconds closeAfterSilence)
    : closeAfterSilence_(closeAfterSilence),
      queue_(SAMPLE_RATE, ToneQueue::DEFAULT_CAPACITY, BUFFER_FRAMES) {}

SdlAudio::~SdlAudio() = default;

std::unique_ptr<SdlAudio> SdlAudio::open(std::chrono::milliseconds closeAfterSilence) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio(closeAfterSilence));
    audio->device_ = Device::open(audio->queue_);
    if (!audio->device_) return nullptr;
    audio->silentSince_ = Clock::now();
    return audio;
}

bool SdlAudio::playTones(const std::vector<Tone>& tones) {
    if (tones.empty()) return true;
    if (!device_) device_ = Device::open(queue_);
    if (!device_) return false;
    // Queued while the device is still paused, so that its first buffer starts with the tone.
    queue_.push(tones);
    if (device_->paused) device_->pause(false);
    return true;
}

std::optional<SdlAudio::Clock::time_point> SdlAudio::rest(Clock::time_point now) {
    if (!device_) return std::nullopt;
    if (!device_->paused) {
        if (!queue_.drained()) return now + SOUND_CHECK;
        device_->pause(true);
        silentSince_ = now;
    }
    const Clock::time_point closing = silentSince_ + closeAfterSilence_;
    if (now < closing) return closing;
    device_.reset();
    return std::nullopt;
}

bool SdlAudio::paused() const {
    return !device_ || device_->paused;
}

void SdlAudio::waitForSound() {
    queue_.waitUntilPlayed();
}

bool SdlAudio::waitForSoundFor(std::chrono::milliseconds timeout) {
    return queue_.waitUntilPlayed(timeout);
}

void SdlAudio::stop() {
    queue_.stop();
}

}  // namespace platform
