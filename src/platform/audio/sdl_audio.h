// The speaker's tones as a square wave through SDL audio. Used by the window and by
// the terminal backend. The audio callback is the program's only other thread: it
// drains the tone queue and never blocks.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/speaker.h"

namespace platform {

class SdlAudio {
public:
    // Opens the default audio device, paused; nothing when there is none (the caller stays
    // silent).
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio();

    // Appends the tones to the queue, starts the device if it is paused, and returns at once.
    void playTones(const std::vector<Tone>& tones);
    // Pauses the device once everything queued has been played, so that it costs nothing
    // while there is nothing to play. False while sound is still playing.
    bool pauseWhenPlayed();
    bool paused() const;
    // Returns when everything queued so far has been played.
    void waitForSound();
    // As waitForSound, but gives up after `timeout`; true when the sound has been played.
    // Lets a caller keep its window drawn while it waits.
    bool waitForSoundFor(std::chrono::milliseconds timeout);
    // Silence at once: what is sounding and everything queued are dropped.
    void stop();

    struct Impl;

private:
    explicit SdlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
