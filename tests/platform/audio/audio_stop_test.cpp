// Stopping the sound at once: the tone queue drops what it holds, and through SDL's disk
// driver the recording ends where the stop came.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/sdl_audio.h"
#include "platform/audio/tone_queue.h"
#include "support/headless_fixture.h"
#include "support/scoped_env.h"
#include "support/sound_analysis.h"

namespace {

using namespace std::chrono_literals;
using platform::Tone;
using platform::ToneQueue;

constexpr int RATE = 44100;

// Tones are given as frequency and microseconds. Rendering 4410 samples covers 0.1 s of the first
// 0.5 s tone, so the stop falls inside it with 0.9 s of sound still queued.
TEST(AudioStop, QueueStoppedMidToneRendersSilenceAndCountsAsPlayed) {
    ToneQueue queue(RATE);
    queue.push({{440, 500000}, {660, 500000}});
    std::vector<int16_t> samples(RATE / 10);
    queue.render(samples.data(), samples.size());
    ASSERT_NE(sdl_testing::soundRuns(samples).size(), 0u);
    // A zero timeout asks without blocking, which lets the same call be compared just before and
    // just after the stop.
    EXPECT_FALSE(queue.waitUntilPlayed(0ms));
    queue.stop();
    EXPECT_TRUE(queue.waitUntilPlayed(0ms)) << "nothing is left to wait for";
    // Filled with ones, so a render that leaves part of the buffer untouched fails the count of
    // zeros. One second is longer than the 0.9 s that was dropped.
    std::vector<int16_t> after(RATE, 1);
    queue.render(after.data(), after.size());
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), static_cast<long>(after.size()))
        << "neither the rest of the first tone nor the second one sounds";
    queue.push({{330, 500000}});
    std::vector<int16_t> next(RATE);
    queue.render(next.data(), next.size());
    const auto runs = sdl_testing::trimmedRuns(next);
    ASSERT_EQ(runs.size(), 1u) << "tones pushed after the stop play as usual";
    EXPECT_NEAR(runs[0].seconds(RATE), 0.5, 0.001);
    EXPECT_NEAR(runs[0].hz(RATE), 330, 3);
}

TEST(AudioStop, DiskRecordingEndsWhereTheStopCame) {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/played.raw";
    // Both variables must be set before the device opens. Declared ahead of the audio object, they
    // also outlive it.
    sdl_testing::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    sdl_testing::ScopedEnv file("SDL_DISKAUDIOFILE", path.c_str());
    auto audio = platform::SdlAudio::open();
    ASSERT_TRUE(audio) << "SDL's disk audio driver cannot open: " << SDL_GetError();
    ASSERT_TRUE(audio->playTones({{440, 2000000}, {660, 2000000}}));
    std::this_thread::sleep_for(300ms);
    audio->stop();
    EXPECT_TRUE(audio->waitForSoundFor(0ms));
    std::this_thread::sleep_for(200ms);  // the device goes on writing silence
    // The device must be closed before its file is read back, or the end of the recording could be
    // missing.
    audio.reset();

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    const auto runs = sdl_testing::trimmedRuns(samples);
    ASSERT_EQ(runs.size(), 1u) << "only the first tone sounded";
    EXPECT_NEAR(runs[0].hz(RATE), 440, 3);
    // The stop came 0.3 s in; the device may have had up to two buffers (46 ms) in hand.
    EXPECT_GT(runs[0].seconds(RATE), 0.2);
    // Two buffers make 0.346 s; the rest is slack for a sleep that overruns, still far below the
    // tone's full 2 s.
    EXPECT_LT(runs[0].seconds(RATE), 0.45);
}

}  // namespace
