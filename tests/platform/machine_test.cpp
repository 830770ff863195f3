/*
 * Drives a headless machine through printing, glyph loading, pasted keys, cell bounds and wake-up
 * times. Many tests get theirs from machineWithKeys, whose script supplies the keys that idle and
 * then pollKey deliver; the wake-up test uses a subclass with a clock it can set. Cell positions
 * are row, then column, both counted from 1.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "support/headless_fixture.h"

namespace {

using platform::WORK_PAGE;

// Two cells are left in row 3 from column 79, so a and b fill them and c goes to column 1 of row
// 4. The cursor ends on the next free cell, column 2.
TEST(Printer, WritesInThePrintColourAndAdvances) {
    auto m = testing_support::machineWithKeys("");
    m.setColour(0x1B);
    m.printAt({3, 79}, "abc");
    EXPECT_EQ(m.cell(WORK_PAGE, {3, 79}), (platform::Cell{'a', 0x1B}));
    EXPECT_EQ(m.cell(WORK_PAGE, {3, 80}).ch, 'b');
    EXPECT_EQ(m.cell(WORK_PAGE, {4, 1}).ch, 'c') << "wraps to the next row";
    EXPECT_EQ(m.cursorPos().row, 4);
    EXPECT_EQ(m.cursorPos().col, 2);
}

// The x and y fill the last two cells and z is dropped. A scroll would have moved y up to row 24,
// and a wrap to the top would have put z at {1, 1}.
TEST(Printer, StopsAtTheLastCellWithoutScrolling) {
    auto m = testing_support::machineWithKeys("");
    m.printAt({25, 79}, "xyz");
    EXPECT_EQ(m.cell(WORK_PAGE, {25, 80}).ch, 'y');
    EXPECT_EQ(m.cell(WORK_PAGE, {1, 1}).ch, ' ');
}

// Clearing fills the draw page with blanks in the current colour, 0x70, and leaves the other page
// at 0x07.
TEST(Printer, DrawsOnTheChosenPageAndClears) {
    auto m = testing_support::machineWithKeys("");
    m.setDrawPage(platform::VISIBLE_PAGE);
    m.setColour(0x70);
    m.clearScreen();
    m.printAt({1, 1}, "v");
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {1, 1}), (platform::Cell{'v', 0x70}));
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {25, 80}), (platform::Cell{' ', 0x70}));
    EXPECT_EQ(m.cell(WORK_PAGE, {1, 1}), (platform::Cell{' ', 0x07}));
}

TEST(Glyphs, LoadChangesOnlyTheNamedCodesAndModeSetRestoresTheAdapterFont) {
    auto m = testing_support::machineWithKeys("");
    platform::FontBytes adapter{};
    adapter.fill(0x11);
    m.setAdapterFont(adapter);
    const uint64_t before = m.glyphGeneration();
    // A glyph is 14 bytes, one for each pixel row, so the glyph of code n starts at n * 14.
    const uint8_t glyph[14] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81,
                               0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
    m.loadGlyphs(65, 1, glyph);
    EXPECT_GT(m.glyphGeneration(), before);
    EXPECT_EQ(m.displayGlyphs()[65 * 14], 0xFF);
    EXPECT_EQ(m.displayGlyphs()[65 * 14 + 1], 0x81);
    // The last row of glyph 64 and the first of glyph 66 border the loaded bytes, so a load that
    // ran one byte over on either side would show here.
    EXPECT_EQ(m.displayGlyphs()[64 * 14 + 13], 0x11);
    EXPECT_EQ(m.displayGlyphs()[66 * 14], 0x11);
    m.setTextMode350();
    EXPECT_EQ(m.displayGlyphs()[65 * 14], 0x11);
}

}  // namespace

namespace {

using platform::Key;
using platform::TextInput;

// The characters a loop of the editor reads in `passes` passes (an idle, then a poll each).
std::string charactersRead(platform::Machine& m, int passes) {
    std::string read;
    for (int pass = 0; pass < passes; ++pass) {
        m.idle();
        const Key key = m.pollKey();
        if (!key.none()) read += static_cast<char>(key.ch);
    }
    return read;
}

// The script holds six keys: a, three pasted ones, the paste's end, and d. Six passes are
// therefore enough to reach the d in both machines.
TEST(Paste, PastedKeysReachOnlyALoopThatTakesText) {
    auto commands = testing_support::machineWithKeys("a<PasteStart>b c<PasteEnd>d");
    EXPECT_FALSE(commands.takesText());
    EXPECT_EQ(charactersRead(commands, 6), "ad");

    auto field = testing_support::machineWithKeys("a<PasteStart>b c<PasteEnd>d");
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before any key is read.
    const TextInput input(field);
    EXPECT_TRUE(field.takesText());
    EXPECT_EQ(charactersRead(field, 6), "ab cd") << "the paste's end reads as no key";
}

// Guards nest, so the end of the inner one must not switch text off while the outer one is still
// held.
TEST(Paste, TextIsTakenWhileAnyGuardIsHeld) {
    auto m = testing_support::machineWithKeys("<PasteStart>xyz<PasteEnd>");
    {
        const TextInput outer(m);
        {
            const TextInput inner(m);  // a field inside the program editor, say
            EXPECT_EQ(charactersRead(m, 1), "x");
        }
        EXPECT_TRUE(m.takesText());
        EXPECT_EQ(charactersRead(m, 1), "y");
    }
    EXPECT_FALSE(m.takesText());
    EXPECT_EQ(charactersRead(m, 1), "") << "the guard is gone: the rest of the paste is dropped";
}

}  // namespace

// Asserts are compiled into debug builds only (the sanitizer build among them).
#ifndef NDEBUG
namespace {

// EXPECT_DEATH runs the call in a child process, so the failed assert does not end the test
// program. The cells tried are each one step outside the page, and PAGE_COUNT is the first number
// past the last page.
TEST(MachineDeathTest, ACellOffThePageStopsTheProgramWithTheRule) {
    auto m = testing_support::machineWithKeys("");
    EXPECT_DEATH(m.cell(WORK_PAGE, {0, 1}), "rows are 1..25 and columns 1..80");
    EXPECT_DEATH(m.cell(WORK_PAGE, {25, 81}), "rows are 1..25 and columns 1..80");
    EXPECT_DEATH(m.cell(WORK_PAGE, {26, 1}), "1-based");
    EXPECT_DEATH(m.cell(platform::PAGE_COUNT, {1, 1}), "pages are 0..3");
}

}  // namespace
#endif

namespace {

// A machine whose clock the test sets, and which tells what idle() would be asked to wait.
class WakingMachine : public platform::HeadlessMachine {
public:
    WakingMachine() : HeadlessMachine(platform::HeadlessOptions{}) {}
    // A fixed clock makes the delays exact, however long the test itself takes.
    double clock() override { return now; }
    using Machine::LONGEST_WAKE_WAIT;
    using Machine::takeWakeDelay;
    double now = 100.0;
};

// The delay is the earliest time asked minus the clock, held between 0 and the longest wait. With
// the clock at 100, 100.125 gives 0.125, 99 would give -1 and becomes 0, and 4000 would give 3900
// and is cut.
TEST(WakeBy, IdleWaitsForTheEarliestTimeAskedAndForgetsIt) {
    struct Case {
        const char* what;
        std::vector<double> asked;
        std::optional<double> delay;
    } cases[] = {
        {"nothing asked: no wake-up", {}, std::nullopt},
        {"one time", {100.25}, 0.25},
        {"the earliest of several", {100.5, 100.125, 100.75}, 0.125},
        {"a time gone by: at once", {99.0}, 0.0},
        {"far ahead (a clock set back): at most the longest wait",
         {4000.0},
         WakingMachine::LONGEST_WAKE_WAIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new machine for each case, so no time asked in one can reach the next.
        WakingMachine m;
        for (const double at : c.asked) m.wakeBy(at);
        const std::optional<double> delay = m.takeWakeDelay();
        // Once both are known to have a value or both to have none, testing delay alone is enough
        // to read c.delay too.
        ASSERT_EQ(delay.has_value(), c.delay.has_value());
        if (delay) {
            EXPECT_DOUBLE_EQ(*delay, *c.delay);
        }
        EXPECT_FALSE(m.takeWakeDelay()) << "each idle forgets the time asked";
    }
}

}  // namespace
