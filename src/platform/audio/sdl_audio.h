// The speaker's tones as a square wave through SDL audio. Used by the window and by
// the terminal backend. The audio callback is the program's only other thread: it
// drains the tone queue and never blocks.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/tone_queue.h"
#include "platform/speaker.h"

namespace platform {

class SdlAudio {
public:
    using Clock = std::chrono::steady_clock;
    // A paused device still wakes its thread once per buffer; once it has been silent this
    // long it is closed, and opened again at the next tone.
    static constexpr std::chrono::milliseconds CLOSE_AFTER_SILENCE{3000};
    // While sound plays, how soon rest() wants to be called again.
    static constexpr std::chrono::milliseconds SOUND_CHECK{100};

    // Opens the default audio device, paused; nothing when there is none (the caller stays
    // silent). What the audio libraries print on standard error meanwhile is dropped.
    static std::unique_ptr<SdlAudio> open(
        std::chrono::milliseconds closeAfterSilence = CLOSE_AFTER_SILENCE);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Appends the tones to the queue, opening the device again if silence closed it, starts
    // it if it is paused, and returns at once. The first tone starts the first buffer the
    // device plays. False when the device cannot be opened again: the tones are not played.
    [[nodiscard]] bool playTones(const std::vector<Tone>& tones);
    // For a loop that idles: pauses the device once everything queued has been played, and
    // closes it, with SDL's audio subsystem and its threads, once it has been silent for the
    // time given to open(). Returns when it wants to be called again: soon while sound plays,
    // when the device is due to close while it is paused, never once it is closed.
    std::optional<Clock::time_point> rest(Clock::time_point now);
    // True while the device plays nothing: paused, or closed.
    bool paused() const;
    bool deviceOpen() const { return device_ != nullptr; }
    // Returns when everything queued so far has been played.
    void waitForSound();
    // As waitForSound, but gives up after `timeout`; true when the sound has been played.
    // Lets a caller keep its window drawn while it waits.
    [[nodiscard]] bool waitForSoundFor(std::chrono::milliseconds timeout);
    // Silence at once: what is sounding and everything queued are dropped.
    void stop();

private:
    struct Device;  // SDL's audio subsystem with one open device that plays the queue

    explicit SdlAudio(std::chrono::milliseconds closeAfterSilence);

    const std::chrono::milliseconds closeAfterSilence_;
    ToneQueue queue_;                  // outlives the device, whose callback drains it
    std::unique_ptr<Device> device_;   // none while silence has closed it
    Clock::time_point silentSince_{};  // when the device was last paused
};

}  // namespace platform
