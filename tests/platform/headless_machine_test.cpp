/*
 * Runs the headless machine from scripts and checks what a program would see of it. An idle
 * advances the clock and may release the next scripted key, which a poll then takes, so the tests
 * alternate the two calls. Once the script is used up, an idle ends the program by throwing, while
 * finish ends a run without that. The screen and sound files are read back after either ending.
 */
#include "platform/headless/headless_machine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/headless_fixture.h"

namespace {

using platform::HeadlessMachine;
using platform::ProgramEnd;
using testing_support::machineWithKeys;

// A file that cannot be opened reads as an empty string, so it shows up as a failed comparison in
// the caller.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(HeadlessMachine, ReleasesOneKeyPerIdle) {
    auto m = machineWithKeys("ab");
    EXPECT_TRUE(m.pollKey().none()) << "nothing before the first idle";
    m.idle();
    EXPECT_EQ(m.pollKey().ch, 'a');
    EXPECT_TRUE(m.pollKey().none()) << "the second key waits for the next idle";
    m.idle();
    EXPECT_EQ(m.pollKey().ch, 'b');
}

// The second idle must not replace the waiting 'a' or queue 'b' behind it: after 'a' is taken, the
// poll finds nothing until another idle.
TEST(HeadlessMachine, KeepsAnUnreadKeyAcrossIdles) {
    auto m = machineWithKeys("ab");
    m.idle();
    m.idle();
    EXPECT_EQ(m.pollKey().ch, 'a');
    EXPECT_TRUE(m.pollKey().none());
}

// The clock counts seconds of the day: ten o'clock is 10 * 3600 = 36000.
TEST(HeadlessMachine, ClockStartsAtTenAndMovesTenMillisecondsPerIdle) {
    auto m = machineWithKeys("abc");
    EXPECT_DOUBLE_EQ(m.clock(), 36000.0);
    m.idle();
    m.idle();
    EXPECT_NEAR(m.clock(), 36000.02, 1e-9);
}

// At 10 ms an idle, a wait of 100 ms takes at least ten idles. The limit of 100 keeps a key that
// never comes from hanging the test.
TEST(HeadlessMachine, WaitHoldsKeysBack) {
    auto m = machineWithKeys("<Wait:100>x");
    int idles = 0;
    for (;;) {
        m.idle();
        ++idles;
        if (m.pollKey().ch == 'x') break;
        ASSERT_LT(idles, 100);
    }
    EXPECT_GE(m.clock(), 36000.1 - 1e-9);
    EXPECT_GE(idles, 10);
}

TEST(HeadlessMachine, EndsWithStatusThreeOnceTheLastKeyWasTaken) {
    testing_support::TempDir dir;
    platform::HeadlessOptions options;
    options.script = platform::parseKeyScript("a");
    options.dumpPath = "screen.bin";
    options.dumpTextPath = "screen.txt";
    HeadlessMachine m(std::move(options));
    m.cell(platform::VISIBLE_PAGE, {1, 1}) = {2, 0x1F};
    m.idle();
    EXPECT_EQ(m.pollKey().ch, 'a');
    try {
        m.idle();
        FAIL() << "the idle after the last key must end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
    const std::string raw = fileText("screen.bin");
    // 80 * 25 cells of two bytes each, the character before its attribute.
    ASSERT_EQ(raw.size(), 4000u);
    EXPECT_EQ(static_cast<uint8_t>(raw[0]), 2);
    EXPECT_EQ(static_cast<uint8_t>(raw[1]), 0x1F);
    const std::string text = fileText("screen.txt");
    EXPECT_EQ(text.substr(0, 3), "\xE2\x98\xBB") << "character 2 is shown as U+263B";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

TEST(HeadlessMachine, DumpsTheDisplayedPage) {
    testing_support::TempDir dir;
    platform::HeadlessOptions options;
    options.dumpPath = "screen.bin";
    HeadlessMachine m(std::move(options));
    // Each page gets its own letter in the same cell, so the first byte of the dump tells which
    // page was written.
    m.cell(platform::WORK_PAGE, {1, 1}) = {'W', 0x07};
    m.cell(platform::VISIBLE_PAGE, {1, 1}) = {'V', 0x07};
    m.setDisplayedPage(platform::WORK_PAGE);
    m.finish();
    EXPECT_EQ(fileText("screen.bin")[0], 'W');
}

TEST(HeadlessMachine, WaitingSoundMovesTheClockAndIsLogged) {
    testing_support::TempDir dir;
    platform::HeadlessOptions options;
    options.soundLogPath = "sound.log";
    HeadlessMachine m(std::move(options));
    auto& speaker = m.speaker();
    speaker.queuedMode();
    speaker.setLength(4);  // a quarter note: half a second
    ASSERT_TRUE(speaker.note('A', 0));
    EXPECT_DOUBLE_EQ(m.clock(), 36000.0) << "queued sound returns at once";
    speaker.waitingMode();
    // The rest waits for the queued note too: 0.5 s + 0.5 s moves the clock to 36001. In the log
    // the note is split into 7/8 sound and 1/8 silence, 437500 and 62500 microseconds.
    speaker.rest();
    EXPECT_NEAR(m.clock(), 36001.0, 1e-6) << "waiting returns after the note and the rest";
    m.finish();
    EXPECT_EQ(fileText("sound.log"), "440 437500\n0 62500\n0 500000\n");
}

}  // namespace
