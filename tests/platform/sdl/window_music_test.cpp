// The music tester in the real window with SDL's disk audio driver on a private Xvfb server:
// what the device plays, the pace of the tester against it, and Esc typed on the keyboard
// silencing it at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "music/music_tester.h"
#include "support/headless_fixture.h"
#include "support/sound_analysis.h"
#include "window_machine_fixture.h"

namespace {

using namespace sdl_testing;
using Clock = std::chrono::steady_clock;

constexpr int RATE = 44100;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class AudioWindowMusic : public WindowMachineTest {
protected:
    void SetUp() override { open(24, "disk"); }

    // Closes the window and its audio device and reads back what the device played.
    std::vector<SoundRun> played() {
        machine_.reset();
        std::ifstream in(path_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return trimmedRuns(samples);
    }

    testing_support::TempDir dir_;
    std::string path_ = dir_.path() + "/played.raw";
    ScopedEnv file_{"SDL_DISKAUDIOFILE", path_.c_str()};
    music::MusicTesterState state_;
};

TEST_F(AudioWindowMusic, PlaysTheLineAndKeepsPaceWithIt) {
    // Quarter notes of half a second; the third character waits for the two notes before it
    // have sounded, the last two are still queued when the tester returns.
    const auto start = Clock::now();
    EXPECT_FALSE(music::testMusicLine(*machine_, state_, "QCEGC", 0));
    const double returned = secondsSince(start);
    EXPECT_GT(returned, 1.0 - 0.05) << "the tester waits for what it has played";
    EXPECT_LT(returned, 1.0 + 0.4) << "and not for the queued notes";
    machine_->waitForSound();
    EXPECT_GT(secondsSince(start), 2.0 - 0.05);

    // The window shows the last step: its C highlighted in white on blue.
    const auto image = screenshot(window_);
    ASSERT_TRUE(image);
    EXPECT_EQ(cellMismatch(*image, AT_TWICE_THE_SIZE, 13, 20, glyphOf(standard_, 'C'), 0x1F), "");

    const auto runs = played();
    const struct {
        bool sounding;
        double seconds;
        int hz;
    } expected[] = {{true, 0.4375, 262}, {false, 0.0625, 0},  {true, 0.4375, 330},
                    {false, 0.0625, 0},  {true, 0.4375, 392}, {false, 0.0625, 0},
                    {true, 0.4375, 262}};
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].sounding, expected[i].sounding) << "run " << i;
        EXPECT_NEAR(runs[i].seconds(RATE), expected[i].seconds, 0.001) << "run " << i;
        if (expected[i].sounding) {
            EXPECT_NEAR(runs[i].hz(RATE), expected[i].hz, 3) << "run " << i;
        }
    }
}

TEST_F(AudioWindowMusic, EscTypedDuringALongNoteStopsTheSoundAtOnce) {
    ASSERT_TRUE(commandOutput("xdotool windowfocus --sync " + window_));
    // Whole notes of two seconds: Esc comes 0.4 s into the first one.
    const auto start = Clock::now();
    auto typed = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const bool ok = commandOutput("xdotool key Escape").has_value();
        return std::make_pair(ok, secondsSince(start));
    });
    EXPECT_TRUE(music::testMusicLine(*machine_, state_, "WCDEF", 0));
    const double returned = secondsSince(start);
    const auto [ok, keyAt] = typed.get();
    ASSERT_TRUE(ok) << "xdotool failed";
    EXPECT_LT(returned, keyAt + 0.2) << "the tester answers Esc within a refresh or two";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // silence goes on

    const auto runs = played();
    ASSERT_EQ(runs.size(), 1u) << "only the first note sounded, and only in part";
    EXPECT_NEAR(runs[0].hz(RATE), 262, 3);
    // How much of the note sounded before Esc depends on when the device started playing, which
    // a loaded machine delays; that it was cut well short of its 1.75 s does not.
    EXPECT_GT(runs[0].seconds(RATE), 0.05) << "the note sounded before Esc came";
    EXPECT_LT(runs[0].seconds(RATE), returned + 0.1) << "the note was cut when Esc came";
}

}  // namespace
