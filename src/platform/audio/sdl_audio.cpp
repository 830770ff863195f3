#include "platform/audio/sdl_audio.h"

#include <SDL.h>

#include "platform/audio/sdl_init.h"
#include "platform/audio/tone_queue.h"

namespace platform {

namespace {

constexpr int WANTED_RATE = 44100;
// About 23 ms. A waiting request returns once no more than this is left to render, so the
// next notes follow without a gap: up to two buffers before the sound is heard.
constexpr Uint16 BUFFER_FRAMES = 1024;

}  // namespace

struct SdlAudio::Impl {
    explicit Impl(int sampleRate) : queue(sampleRate, ToneQueue::DEFAULT_CAPACITY, BUFFER_FRAMES) {}
    ~Impl() {
        // Closing stops the callback before the queue it drains goes away.
        if (device != 0) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static void callback(void* self, Uint8* stream, int bytes) {
        static_cast<Impl*>(self)->queue.render(reinterpret_cast<int16_t*>(stream),
                                               static_cast<size_t>(bytes) / sizeof(int16_t));
    }

    ToneQueue queue;
    SDL_AudioDeviceID device = 0;
    bool paused = false;
};

std::unique_ptr<SdlAudio> SdlAudio::open() {
    const QuietStart quiet;  // a missing device is told on standard error by some drivers
    if (!startSdl(SDL_INIT_AUDIO)) return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = WANTED_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &Impl::callback;
    // The device's rate is only known once it is open, and the queue must exist before the
    // callback runs: open paused with the wanted rate fixed (SDL converts if it must).
    auto impl = std::make_unique<Impl>(WANTED_RATE);
    wanted.userdata = impl.get();
    SDL_AudioSpec obtained{};
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (impl->device == 0) return nullptr;  // ~Impl quits the subsystem again
    impl->paused = true;                    // until there is something to play
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(impl)));
}

SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudio::~SdlAudio() = default;

void SdlAudio::playTones(const std::vector<Tone>& tones) {
    impl_->queue.push(tones);
    if (impl_->paused && !tones.empty()) {
        SDL_PauseAudioDevice(impl_->device, 0);
        impl_->paused = false;
    }
}

bool SdlAudio::pauseWhenPlayed() {
    if (impl_->paused) return true;
    if (!impl_->queue.drained()) return false;
    SDL_PauseAudioDevice(impl_->device, 1);
    impl_->paused = true;
    return true;
}

bool SdlAudio::paused() const {
    return impl_->paused;
}

void SdlAudio::waitForSound() {
    impl_->queue.waitUntilPlayed();
}

bool SdlAudio::waitForSoundFor(std::chrono::milliseconds timeout) {
    return impl_->queue.waitUntilPlayed(timeout);
}

void SdlAudio::stop() {
    impl_->queue.stop();
}

}  // namespace platform
