/*
 * Checks how a command line is split into a marker flag and an upper-case world name, and which
 * keys the start-up gate lets through. The gate tests give a headless machine a script of one key,
 * then look at the answer returned. For Y and y they also read the text, colours, cursor and shown
 * page back from the work page, so a gate that answers correctly but draws wrongly fails too.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace {

using shell::parseCommandLine;
using testing_support::machineWithKeys;
using testing_support::rowText;

TEST(CommandLine, TakesTheWorldAfterTheMarkerInUpperCase) {
    // A leading & sets the marker and is not part of the name, even after blanks: "   &cave.zzt"
    // gives CAVE.ZZT. Without it a name is still taken, and blanks alone give neither.
    const struct {
        const char* line;
        bool marker;
        const char* world;
    } cases[] = {
        {"&TOWN.ZZT", true, "TOWN.ZZT"},         {"&", true, ""}, {"town.zzt", false, "TOWN.ZZT"},
        {"   &cave.zzt", true, "CAVE.ZZT"},      {"", false, ""}, {"   ", false, ""},
        {"&~$test$~.zzt", true, "~$TEST$~.ZZT"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCommandLine(c.line);
        EXPECT_EQ(parsed.launcherMarker, c.marker) << c.line;
        EXPECT_EQ(parsed.worldArgument, c.world) << c.line;
    }
}

TEST(StartupGate, ShowsItsWarningAndPassesOnY) {
    for (const char* key : {"Y", "y"}) {
        auto m = machineWithKeys(key);
        EXPECT_TRUE(shell::passStartupGate(m)) << key;
        EXPECT_EQ(rowText(m, platform::WORK_PAGE, 2, 14, 53),
                  "If you have Windows XP or 2000 press [Y] to continue,");
        EXPECT_EQ(rowText(m, platform::WORK_PAGE, 3, 14, 53),
                  "otherwise please run KELPO.BAT to start the editor...");
        EXPECT_EQ(rowText(m, platform::WORK_PAGE, 4, 14, 30), "Press any other key to exit...");
        EXPECT_EQ(m.cell(platform::WORK_PAGE, {2, 14}).attr, 0x4E) << "yellow on red";
        // Three corners of the frame, at rows 1 and 5 and columns 11 and 70; the background stays
        // red while the foreground differs at each.
        EXPECT_EQ(m.cell(platform::WORK_PAGE, {1, 11}), (platform::Cell{218, 0x4C}));
        EXPECT_EQ(m.cell(platform::WORK_PAGE, {1, 70}), (platform::Cell{191, 0x46}));
        EXPECT_EQ(m.cell(platform::WORK_PAGE, {5, 70}), (platform::Cell{217, 0x40}));
        EXPECT_EQ(m.cell(platform::WORK_PAGE, {10, 1}).attr, 0x07) << "light grey on black below";
        EXPECT_EQ(m.cursorPos().row, 7);
        EXPECT_EQ(m.cursorPos().col, 1);
        EXPECT_TRUE(m.cursorVisible()) << "the cursor shows where the gate waits";
        EXPECT_EQ(m.displayedPage(), platform::WORK_PAGE);
    }
}

TEST(StartupGate, AnyOtherKeyRefuses) {
    for (const char* key : {"n", "<Esc>", "<F1>", "<Enter>"}) {
        auto m = machineWithKeys(key);
        EXPECT_FALSE(shell::passStartupGate(m)) << key;
    }
}

}  // namespace
