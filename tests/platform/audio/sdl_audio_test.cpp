// The audio layer through SDL's disk driver, which writes what the device would play to a
// file at the pace of real time.
#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/headless_fixture.h"
#include "support/scoped_env.h"
#include "support/sound_analysis.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using sdl_testing::ScopedEnv;

constexpr int RATE = 44100;  // the rate SdlAudio asks for
// How early a waiting request may return: one buffer of sound may be left to render, so that
// the next notes follow it without a gap, and the buffer before it may not be heard yet.
constexpr auto DEVICE_BUFFER = 2 * 1024.0 / RATE * 1s;

class AudioSink : public platform::ToneSink {
public:
    explicit AudioSink(platform::SdlAudio& audio) : audio_(audio) {}
    void playTones(const std::vector<platform::Tone>& tones) override {
        EXPECT_TRUE(audio_.playTones(tones)) << "the device cannot be opened again";
    }
    void waitForSound() override { audio_.waitForSound(); }

private:
    platform::SdlAudio& audio_;
};

class AudioDevice : public testing::Test {
protected:
    void SetUp() override {
        audio_ = platform::SdlAudio::open();
        ASSERT_TRUE(audio_) << "SDL's disk audio driver cannot open: " << SDL_GetError();
    }

    // Closes the device and reads back what it played: 16-bit mono samples.
    std::vector<int16_t> recording() {
        audio_.reset();
        std::ifstream in(path_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    testing_support::TempDir dir_;
    std::string path_ = dir_.path() + "/played.raw";
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file_{"SDL_DISKAUDIOFILE", path_.c_str()};
    std::unique_ptr<platform::SdlAudio> audio_;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST_F(AudioDevice, WaitingModeReturnsAfterTheNoteAndRecordsIt) {
    AudioSink sink(*audio_);
    platform::Speaker speaker(sink);
    speaker.waitingMode();
    speaker.normalArticulation();
    speaker.setOctave(2);
    speaker.setLength(4);  // half a second
    const auto start = Clock::now();
    ASSERT_TRUE(speaker.note('A', 0));
    const double waited = secondsSince(start);
    EXPECT_GE(waited, 0.5 - std::chrono::duration<double>(DEVICE_BUFFER).count() - 0.01);
    EXPECT_LT(waited, 1.5);

    const auto runs = sdl_testing::trimmedRuns(recording());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].seconds(RATE), 0.4375, 0.001);
    EXPECT_NEAR(runs[0].hz(RATE), 440, 3);
}

TEST_F(AudioDevice, QueuedModeReturnsAtOnceAndPlaysNotesRestsInOrder) {
    AudioSink sink(*audio_);
    platform::Speaker speaker(sink);
    speaker.queuedMode();
    speaker.normalArticulation();
    speaker.setOctave(2);
    speaker.setLength(4);
    const auto start = Clock::now();
    ASSERT_TRUE(speaker.note('C', 0));
    speaker.rest();
    ASSERT_TRUE(speaker.note('G', 0));
    EXPECT_LT(secondsSince(start), 0.1) << "queued requests must not wait for the sound";
    audio_->waitForSound();
    EXPECT_GE(secondsSince(start),
              1.5 - std::chrono::duration<double>(DEVICE_BUFFER).count() - 0.01);

    const auto runs = sdl_testing::trimmedRuns(recording());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].hz(RATE), 262, 3);
    EXPECT_NEAR(runs[0].seconds(RATE), 0.4375, 0.001);
    EXPECT_FALSE(runs[1].sounding);
    EXPECT_NEAR(runs[1].seconds(RATE), 0.0625 + 0.5, 0.001);  // the silent eighth and the rest
    EXPECT_NEAR(runs[2].hz(RATE), 392, 3);
    EXPECT_NEAR(runs[2].seconds(RATE), 0.4375, 0.001);
}

TEST_F(AudioDevice, WaitingWithATimeoutKeepsTheCallerInControl) {
    ASSERT_TRUE(audio_->playTones({{440, 600000}}));
    const auto start = Clock::now();
    EXPECT_FALSE(audio_->waitForSoundFor(20ms));
    EXPECT_LT(secondsSince(start), 0.3);
    while (!audio_->waitForSoundFor(20ms)) {
    }
    EXPECT_GE(secondsSince(start),
              0.6 - std::chrono::duration<double>(DEVICE_BUFFER).count() - 0.01);
}

}  // namespace

namespace {

// A wait for sound returns with up to a buffer still to render; the device pauses once that
// has been rendered too.
void pauseOnceRendered(platform::SdlAudio& audio) {
    const auto start = Clock::now();
    while (!audio.paused() && Clock::now() - start < 500ms) {
        audio.rest(Clock::now());
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(audio.paused()) << "once everything has been rendered";
}

// The device waits paused until there is something to play, pauses again once all of it has
// played, and a tone given a long while later (longer than a stalled device is given) still
// plays whole.
TEST_F(AudioDevice, PausesWhileNothingPlaysAndPlaysWholeAfterAPause) {
    EXPECT_TRUE(audio_->paused()) << "nothing to play yet";
    ASSERT_TRUE(audio_->playTones({{440, 200000}}));
    EXPECT_FALSE(audio_->paused());
    const auto now = Clock::now();
    const auto next = audio_->rest(now);
    EXPECT_FALSE(audio_->paused()) << "the tone is still playing";
    ASSERT_TRUE(next) << "to be looked at again while it plays";
    EXPECT_LE(*next, now + platform::SdlAudio::SOUND_CHECK);
    audio_->waitForSound();
    pauseOnceRendered(*audio_);
    std::this_thread::sleep_for(1200ms);
    ASSERT_TRUE(audio_->playTones({{880, 200000}}));
    const auto start = Clock::now();
    audio_->waitForSound();
    EXPECT_GE(secondsSince(start),
              0.2 - std::chrono::duration<double>(DEVICE_BUFFER).count() - 0.01)
        << "the second tone was waited for, not dropped as a stalled device's";
    pauseOnceRendered(*audio_);

    const auto runs = sdl_testing::trimmedRuns(recording());
    ASSERT_GE(runs.size(), 3u);
    EXPECT_NEAR(runs.front().seconds(RATE), 0.2, 0.001);
    EXPECT_NEAR(runs.front().hz(RATE), 440, 3);
    EXPECT_NEAR(runs.back().seconds(RATE), 0.2, 0.001);
    EXPECT_NEAR(runs.back().hz(RATE), 880, 5);
}

// A paused device still wakes its thread once per buffer: after a while of silence it is
// closed, SDL's audio with it, and the next tone opens it again and plays whole from the
// device's first buffers.
TEST_F(AudioDevice, ClosesAfterSilenceAndOpensAgainForTheNextTone) {
    constexpr auto CLOSE_AFTER = 300ms;
    audio_.reset();
    audio_ = platform::SdlAudio::open(CLOSE_AFTER);
    ASSERT_TRUE(audio_) << SDL_GetError();
    ASSERT_TRUE(audio_->playTones({{440, 100000}}));
    audio_->waitForSound();
    pauseOnceRendered(*audio_);
    const auto pausedAt = Clock::now();
    const auto closing = audio_->rest(pausedAt);
    ASSERT_TRUE(closing) << "a paused device is looked at again when it is due to close";
    EXPECT_GT(*closing, pausedAt + CLOSE_AFTER / 2) << "music often pauses between lines";
    EXPECT_LE(*closing, pausedAt + CLOSE_AFTER);
    EXPECT_TRUE(audio_->deviceOpen());
    std::this_thread::sleep_until(*closing);
    EXPECT_FALSE(audio_->rest(Clock::now())) << "once closed, nothing is left to look at";
    EXPECT_FALSE(audio_->deviceOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio and its threads are gone too";
    EXPECT_TRUE(audio_->waitForSoundFor(0ms)) << "nothing to wait for while closed";

    const auto start = Clock::now();
    ASSERT_TRUE(audio_->playTones({{880, 300000}}));
    EXPECT_TRUE(audio_->deviceOpen());
    EXPECT_FALSE(audio_->paused());
    audio_->waitForSound();
    EXPECT_GE(secondsSince(start),
              0.3 - std::chrono::duration<double>(DEVICE_BUFFER).count() - 0.01)
        << "the tone that opened the device again is waited for whole";
    pauseOnceRendered(*audio_);

    // The disk driver starts its file again when the device opens: it holds the second tone.
    const std::vector<int16_t> samples = recording();
    const auto runs = sdl_testing::soundRuns(samples);
    ASSERT_FALSE(runs.empty());
    const long lead = runs.front().sounding ? 0 : runs.front().samples;
    EXPECT_LE(lead, 1024) << "the tone starts with the device's first buffer, or its second";
    const auto sounded = sdl_testing::trimmedRuns(samples);
    ASSERT_EQ(sounded.size(), 1u);
    EXPECT_NEAR(sounded[0].seconds(RATE), 0.3, 0.001);
    EXPECT_NEAR(sounded[0].hz(RATE), 880, 5);
}

}  // namespace
