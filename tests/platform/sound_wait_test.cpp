// Waiting for sound on the headless machine without idling, as the music tester does: the
// virtual clock follows the sound, a scripted Wait counts that time and lets its key come
// when it runs out, and stopping the sound cuts the log where the clock stands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/headless/headless_machine.h"
#include "support/headless_fixture.h"
#include "support/printers.h"

namespace {

using namespace std::chrono_literals;
using platform::HeadlessMachine;

constexpr double START = HeadlessMachine::START_CLOCK;

class SoundWait : public testing::Test {
protected:
    // Makes the machine with its scripted keys. A test calls this first, since m_ is null until
    // then.
    void start(std::string_view keys) {
        platform::HeadlessOptions options;
        options.script = platform::parseKeyScript(keys);
        options.soundLogPath = dir_.path() + "/sound.log";
        m_ = std::make_unique<HeadlessMachine>(std::move(options));
    }
    std::string log() {
        // The file is read only after finish(), so log() comes last in a test, when no more sound
        // is to be queued.
        m_->finish();
        std::ifstream in(dir_.path() + "/sound.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are destroyed in reverse order, so the machine goes before the directory that holds
    // its log.
    testing_support::TempDir dir_;
    std::unique_ptr<HeadlessMachine> m_;
};

TEST_F(SoundWait, WaitingWithATimeoutMovesTheClockNoFurtherThanTheSound) {
    start("");
    m_->playTones({{440, 250000}});
    // Of the 250 ms, the first two waits use 100 ms each and return false; the third finds 50 ms
    // left and returns true.
    EXPECT_FALSE(m_->waitForSoundFor(100ms));
    EXPECT_NEAR(m_->clock(), START + 0.1, 1e-9);
    EXPECT_FALSE(m_->waitForSoundFor(100ms));
    EXPECT_TRUE(m_->waitForSoundFor(100ms));
    EXPECT_NEAR(m_->clock(), START + 0.25, 1e-9) << "the last wait ends with the sound";
    EXPECT_TRUE(m_->waitForSoundFor(100ms));
    EXPECT_NEAR(m_->clock(), START + 0.25, 1e-9) << "nothing left to wait for";
}

TEST_F(SoundWait, WaitForSoundOrKeyReturnsNoKeyWhenTheSoundEnds) {
    start("a");
    m_->playTones({{440, 500000}, {0, 250000}});
    // The rest of 0 Hz counts as sound too: 0.5 + 0.25 = 0.75 s pass before the call returns
    // without a key.
    EXPECT_TRUE(m_->waitForSoundOrKey().none());
    EXPECT_NEAR(m_->clock(), START + 0.75, 1e-9);
    m_->idle();
    EXPECT_TRUE(m_->pollKey().isChar('a')) << "a key without a Wait waits for the idle";
}

TEST_F(SoundWait, KeyAfterAWaitComesWhenTheWaitRunsOutDuringTheSound) {
    start("<Wait:300>x<Wait:100>y");
    m_->playTones({{440, 1000000}});
    EXPECT_TRUE(m_->waitForSoundOrKey().isChar('x'));
    EXPECT_NEAR(m_->clock(), START + 0.3, 1e-9);
    // The second Wait counts from the moment x came, not from the start of the tone: 0.3 + 0.1 =
    // 0.4 s.
    EXPECT_TRUE(m_->waitForSoundOrKey().isChar('y'));
    EXPECT_NEAR(m_->clock(), START + 0.4, 1e-9);
    EXPECT_TRUE(m_->waitForSoundOrKey().none());
    EXPECT_NEAR(m_->clock(), START + 1.0, 1e-9);
}

TEST_F(SoundWait, WaitLongerThanTheSoundGoesOnInTheIdlesAfterIt) {
    start("<Wait:500>x");
    m_->playTones({{440, 200000}});
    EXPECT_TRUE(m_->waitForSoundOrKey().none());
    int idles = 0;
    while (m_->pollKey().none()) {
        m_->idle();
        // The bound makes the test fail, rather than loop forever, if the key does not come.
        ASSERT_LT(++idles, 100);
    }
    EXPECT_GE(m_->clock(), START + 0.5 - 1e-9);
    // 0.2 s of sound and 0.3 s of idling make 0.5 s. A Wait that began only after the sound would
    // end near 0.7 s.
    EXPECT_LT(m_->clock(), START + 0.52) << "the Wait counted the 0.2 s of sound";
}

TEST_F(SoundWait, WaitingWithNothingQueuedLeavesTheScriptAlone) {
    start("<Wait:100>x");
    // With no sound the wait is over at once. The clock stands still, so the script's Wait does
    // not run down and x does not come.
    EXPECT_TRUE(m_->waitForSoundFor(10ms));
    EXPECT_TRUE(m_->waitForSoundOrKey().none());
    EXPECT_DOUBLE_EQ(m_->clock(), START);
}

TEST_F(SoundWait, StoppingDropsWhatHasNotSoundedAndCutsTheToneInProgress) {
    start("<Wait:300>x");
    m_->playTones({{262, 250000}, {330, 250000}, {392, 250000}});
    // At 0.3 s the first tone is complete and 330 Hz has sounded for 50 ms, hence its 50000 in the
    // log; 392 Hz has not begun and gets no line.
    EXPECT_TRUE(m_->waitForSoundOrKey().isChar('x'));
    m_->stopSound();
    EXPECT_NEAR(m_->clock(), START + 0.3, 1e-9) << "stopping takes no time";
    EXPECT_TRUE(m_->waitForSoundFor(10ms)) << "nothing is left sounding";
    m_->playTones({{440, 100000}});
    EXPECT_FALSE(m_->waitForSoundFor(50ms)) << "new sound starts now";
    EXPECT_EQ(log(), "262 250000\n330 50000\n440 100000\n");
}

TEST_F(SoundWait, StoppingBetweenTonesCutsNothingThatSounded) {
    start("");
    m_->playTones({{262, 250000}, {330, 250000}});
    // The wait ends exactly where the tones meet. The second has sounded for 0 ms, and the log
    // must not show it even with a length of 0.
    EXPECT_FALSE(m_->waitForSoundFor(250ms)) << "the second tone is still to sound";
    m_->stopSound();
    EXPECT_EQ(log(), "262 250000\n");
}

}  // namespace
