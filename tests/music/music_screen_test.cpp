// What the tester shows: the sidebar with the octave, length and style, the line on row 13
// with the character being played, and the sixteen meters in each style, as they fall from
// step to step and line to line.
#include "music/music_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "music/music_tester.h"
#include "music_fixture.h"
#include "support/headless_fixture.h"
#include "support/printers.h"

namespace {

using music::MeterLevels;
using music::MusicStep;
using music::MusicTesterState;
using music_testing::SoundMachine;
using platform::Cell;
using platform::Machine;
using testing_support::rowText;

constexpr int WORK = platform::WORK_PAGE;
constexpr int VISIBLE = platform::VISIBLE_PAGE;
constexpr uint8_t LABEL = 0x1B;   // light cyan on blue
constexpr uint8_t PLAIN = 0x13;   // cyan on blue
constexpr uint8_t PLAYED = 0x1F;  // white on blue
constexpr Cell BLACK{' ', 0x00};
constexpr Cell SIDEBAR_BLANK{' ', 0x1F};
// A character and colour that no expected drawing uses, so a cell still holding it was not written
// to.
constexpr Cell UNTOUCHED{'*', 0x47};

// Takes row and column counted from 1, as on the screen, and turns them into an index in the flat
// page: row 13, column 16 is 12 full rows plus 15.
Cell at(const Machine& m, int page, int row, int col) {
    return m.page(page)[(row - 1) * platform::SCREEN_COLS + col - 1];
}

// Covers the whole page with the marker before drawing, so that writes outside the tester's area
// can be noticed.
void fill(Machine& m, int page) {
    m.page(page).fill(UNTOUCHED);
}

// The same level for all meters; -1 stands for an empty column, 0 for a single cell.
MeterLevels allLevels(int level) {
    MeterLevels levels;
    levels.fill(level);
    return levels;
}

// The cells of one meter column, rows 8 (top) to 20 (bottom).
std::vector<Cell> meterColumn(const Machine& m, int page, int column) {
    // Thirteen cells, the top one first, in the same order as bar() builds them, so the two can be
    // compared element by element.
    std::vector<Cell> cells;
    for (int row = 8; row <= 20; ++row) cells.push_back(at(m, page, row, 63 + column));
    return cells;
}

// A bar of `level` in a style whose positions 1.. are `cells`: black above, then positions
// 1 .. level + 1 from the top down to row 20.
std::vector<Cell> bar(int level, const std::vector<Cell>& positions) {
    // The two parts always add up to 13 cells: level 11 gives one black cell and twelve of the
    // style, level 0 twelve black and one. The style's first position is the top of the bar,
    // whatever its height, so a falling bar loses cells from the end of the list.
    std::vector<Cell> cells(static_cast<size_t>(12 - level), BLACK);
    for (int p = 0; p <= level; ++p) cells.push_back(positions[static_cast<size_t>(p)]);
    return cells;
}

// Style 4 is Flames, and the step carries octave 3 and length 21.3333, which is shown without its
// fraction. The work page is filled with the marker first, so the last checks can prove that
// drawing stays within rows 5 to 21 and starts at column 61.
TEST(TesterScreen, SidebarShowsOctaveLengthStyleAndLabels) {
    auto m = testing_support::machineWithKeys("");
    fill(m, WORK);
    MusicTesterState state{4, allLevels(-1)};
    music::drawTesterScreen(m, state, "ABC", 0, MusicStep{2, 3, 21.3333, {}});
    EXPECT_EQ(rowText(m, WORK, 5, 61, 20), "  Octave: 3         ");
    EXPECT_EQ(rowText(m, WORK, 6, 61, 20), "  Length: 21        ");
    EXPECT_EQ(rowText(m, WORK, 7, 61, 20), "  VUs (V): Flames   ");
    EXPECT_EQ(rowText(m, WORK, 7, 72, 6), "Flames") << "the name starts in column 72";
    EXPECT_EQ(rowText(m, WORK, 21, 61, 20), "  ABCDEFG012456789  ");
    // The sixteen characters in columns 63 to 78 name the meters above them, one each. There is no
    // 3 among the drums, which puts drum 4 in column 10, right after drum 2.
    for (int col = 63; col <= 78; ++col) EXPECT_EQ(at(m, WORK, 21, col).attr, LABEL) << col;
    for (int col = 63; col <= 71; ++col) EXPECT_EQ(at(m, WORK, 7, col).attr, LABEL) << col;
    // The rest of rows 5..21 of columns 61..80 is blank in white on blue.
    for (int row = 5; row <= 21; ++row) {
        // The margins left and right of the meters must be blanked on every row, not only on those
        // with text.
        for (int col : {61, 62, 79, 80}) EXPECT_EQ(at(m, WORK, row, col), SIDEBAR_BLANK);
    }
    EXPECT_EQ(at(m, WORK, 4, 61), UNTOUCHED) << "row 4 is not the tester's";
    EXPECT_EQ(at(m, WORK, 22, 70), UNTOUCHED) << "row 22 is not the tester's";
    EXPECT_EQ(at(m, WORK, 12, 60), UNTOUCHED) << "column 60 is not the tester's";
}

// The step's first number is the position of the highlighted character, counted from 1: 2 picks
// the "d". With offset 4 the text starts in column 20, so that "d" is in column 21.
TEST(TesterScreen, LineOnRowThirteenHighlightsTheStepsCharacter) {
    auto m = testing_support::machineWithKeys("");
    fill(m, WORK);
    MusicTesterState state{2, allLevels(-1)};
    music::drawTesterScreen(m, state, "cde", 4, MusicStep{2, 2, 32, {}});
    EXPECT_EQ(at(m, WORK, 13, 19), UNTOUCHED) << "the text starts at column 16 + offset";
    EXPECT_EQ(at(m, WORK, 13, 20), (Cell{'c', PLAIN}));
    EXPECT_EQ(at(m, WORK, 13, 21), (Cell{'d', PLAYED}));
    EXPECT_EQ(at(m, WORK, 13, 22), (Cell{'e', PLAIN}));
    EXPECT_EQ(at(m, WORK, 13, 23), UNTOUCHED);
}

// Offset 60 puts the first character in column 76, leaving room for 5 of the 42. The page is a
// flat array, so writing on past column 80 would land in column 1 of row 14. The highlighted
// character, number 42, is off the screen, which is why the visible ones are plain.
TEST(TesterScreen, LineStopsAtTheScreensEdge) {
    auto m = testing_support::machineWithKeys("");
    fill(m, WORK);
    MusicTesterState state{2, allLevels(-1)};
    const std::string text(42, 'c');
    music::drawTesterScreen(m, state, text, 60, MusicStep{42, 2, 32, {}});
    EXPECT_EQ(at(m, WORK, 13, 76), (Cell{'c', PLAIN}));
    EXPECT_EQ(at(m, WORK, 14, 1), UNTOUCHED) << "nothing runs onto the next row";
}

// One meter style with its number, the name shown in the sidebar, and its cells from the top of a
// bar downwards.
struct StyleCase {
    int number;
    const char* name;
    std::vector<Cell> positions;  // style positions 1..12
};

// GoogleTest finds this by argument lookup and prints the style's name in messages instead of the
// bytes of the struct.
void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs the test below once for each style in the instantiation, which also names the runs after
// the styles.
class MeterStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(MeterStyles, BarsOfEveryHeightShowTheStylesCellsFromTheTop) {
    const StyleCase& style = GetParam();
    auto m = testing_support::machineWithKeys("");
    MusicTesterState state{style.number, allLevels(-1)};
    // The sixteen meters hold every level from -1 to 11 at least once, in mixed order, so a single
    // drawing covers all heights and a column drawn with its neighbour's level would show.
    state.levels = {11, 0, -1, 5, 1, 10, 2, 3, 4, 6, 7, 8, 9, 11, 0, -1};
    music::drawTesterScreen(m, state, "", 0, MusicStep{});
    // The name is padded to 8 cells, so leftovers of a longer name would fail the check.
    EXPECT_EQ(rowText(m, WORK, 7, 72, 8),
              std::string(style.name) + std::string(8 - std::string(style.name).size(), ' '));
    for (int column = 0; column < music::METER_COUNT; ++column) {
        const int level = state.levels[static_cast<size_t>(column)];
        // An empty meter is black over all 13 rows, without even a bottom cell.
        const std::vector<Cell> expected =
            level < 0 ? std::vector<Cell>(13, BLACK) : bar(level, style.positions);
        EXPECT_THAT(meterColumn(m, WORK, column), testing::ElementsAreArray(expected))
            << "column " << column << " at level " << level;
    }
}

// The styles' characters and colours, position by position, as code page 437 cells.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tester, MeterStyles,
    testing::Values(
        StyleCase{1, "None", std::vector<Cell>(12, Cell{' ', 0x00})},
        StyleCase{2, "Bars",
                  {{219, 0x7F}, {178, 0x7F}, {177, 0x7F}, {176, 0x7F}, {' ', 0x78}, {176, 0x78},
                   {177, 0x78}, {178, 0x78}, {219, 0x08}, {178, 0x08}, {177, 0x08}, {176, 0x08}}},
        StyleCase{3, "Lines",
                  {{'.', 0x02}, {'.', 0x0A}, {':', 0x0A}, {'|', 0x0A}, {179, 0x0A}, {179, 0x0A},
                   {179, 0x0A}, {179, 0x0A}, {179, 0x0A}, {179, 0x0A}, {179, 0x0A}, {179, 0x0A}}},
        StyleCase{4, "Flames",
                  {{176, 0x04}, {177, 0x04}, {178, 0x04}, {176, 0x4C}, {177, 0x4C}, {178, 0x4C},
                   {178, 0x6C}, {177, 0x6C}, {176, 0x6C}, {176, 0x6E}, {177, 0x6E}, {178, 0x6E}}},
        StyleCase{5, "Snakes",
                  {{'o', 0x0A}, {'(', 0x02}, {')', 0x02}, {'(', 0x02}, {')', 0x02}, {'(', 0x02},
                   {')', 0x02}, {'(', 0x02}, {')', 0x02}, {'(', 0x02}, {')', 0x02}, {'(', 0x02}}},
        StyleCase{6, "Rainbow",
                  {{176, 0x6C}, {177, 0x6C}, {178, 0x5C}, {177, 0x5C}, {176, 0x5C}, {177, 0x59},
                   {178, 0x39}, {177, 0x39}, {176, 0x39}, {177, 0x23}, {176, 0x2E}, {177, 0x2E}}}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(VuStyle, VCyclesThroughTheSixAndBack) {
    // Numbers run from 1 to 6, so the step after 6 leads back to 1 and not to 0.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 3}, {5, 6}, {6, 1}};
    for (const auto& [from, to] : cases) EXPECT_EQ(music::nextVuStyle(from), to) << from;
}

// --- Through the tester on the headless machine.

TEST(TesterScreen, FirstTestOfTheRunShowsBarsAndOneCellPerMeter) {
    // The state starts with style 0, which the first call replaces by 2, Bars. The frame of the
    // only step is drawn before its sound moves the meters, so it shows them all at level 0: one
    // cell on row 20 and black above.
    SoundMachine sm;
    MusicTesterState state;
    music::testMusicLine(sm.machine(), state, "C", 0);
    const Machine& m = sm.machine();
    EXPECT_EQ(state.vuStyle, 2);
    EXPECT_EQ(rowText(m, VISIBLE, 7, 63, 13), "VUs (V): Bars");
    for (int column = 0; column < music::METER_COUNT; ++column) {
        EXPECT_EQ(at(m, VISIBLE, 20, 63 + column), (Cell{219, 0x7F})) << column;
        EXPECT_EQ(at(m, VISIBLE, 19, 63 + column), BLACK) << column;
    }
    EXPECT_EQ(at(m, VISIBLE, 13, 16), (Cell{'C', PLAYED}));
}

// C is meter 2 and so stands in screen column 65. When E is drawn, that bar is at level 11: twelve
// cells from row 9 to row 20, with the style's first cell on top and its twelfth at the bottom.
// The "+" between them raises the octave to 3 and makes no sound, so it lowers nothing.
TEST(TesterScreen, AHitShowsElevenLevelsAtTheNextStep) {
    SoundMachine sm;
    MusicTesterState state;
    music::testMusicLine(sm.machine(), state, "C+E", 0);
    const Machine& m = sm.machine();
    // The frame of the last step: C has sounded and decayed once, the rest fell to empty.
    EXPECT_EQ(rowText(m, VISIBLE, 5, 63, 9), "Octave: 3");
    EXPECT_EQ(at(m, VISIBLE, 8, 65), BLACK);
    EXPECT_EQ(at(m, VISIBLE, 9, 65), (Cell{219, 0x7F})) << "the top of an 11-level bar";
    EXPECT_EQ(at(m, VISIBLE, 20, 65), (Cell{176, 0x08}));
    // These meters began at level 0, and the sound of C took them to -1, so their bottom cells are
    // black.
    for (int column : {0, 1, 3, 7, 15}) EXPECT_EQ(at(m, VISIBLE, 20, 63 + column), BLACK) << column;
    EXPECT_EQ(at(m, VISIBLE, 13, 16), (Cell{'C', PLAIN}));
    EXPECT_EQ(at(m, VISIBLE, 13, 17), (Cell{'+', PLAIN}));
    EXPECT_EQ(at(m, VISIBLE, 13, 18), (Cell{'E', PLAYED}));
}

// The sharp belongs to the step of the C before it, so the next highlight falls on D. After both
// notes C has dropped from 11 to 10, while D has just been hit.
TEST(TesterScreen, HighlightMovesPastASharpInTheSameStep) {
    SoundMachine sm;
    MusicTesterState state;
    music::testMusicLine(sm.machine(), state, "C#D", 0);
    EXPECT_EQ(at(sm.machine(), VISIBLE, 13, 17), (Cell{'#', PLAIN}));
    EXPECT_EQ(at(sm.machine(), VISIBLE, 13, 18), (Cell{'D', PLAYED}));
    EXPECT_EQ(state.levels[2], 10) << "C: hit, then two sounding steps";
    EXPECT_EQ(state.levels[3], 11) << "D";
}

// Lines played one after another and the levels they must leave behind.
struct LevelsCase {
    const char* name;
    std::vector<const char*> lines;
    MeterLevels levels;
};

// A sound lowers all meters by one and leaves the one it hits at 11. In "0129" the first drum is
// therefore followed by three more sounds and ends at 8, the last at 11. Twelve rests take a fresh
// hit from 11 to -1, where an empty column stays.
TEST(TesterScreen, MetersFallWithEverySoundAcrossLines) {
    const LevelsCase cases[] = {
        {"a note", {"C"}, {-1, -1, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"a second line",
         {"C", "D"},
         {-1, -1, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"characters without sound keep the levels",
         {"C", "TQ.+-3Z"},
         {-1, -1, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"a rest lowers them",
         {"C", "X"},
         {-1, -1, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"a skipped note still raises its column",
         {"B#", "E#"},
         {-1, 10, -1, -1, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"drums", {"0129"}, {-1, -1, -1, -1, -1, -1, -1, 8, 9, 10, -1, -1, -1, -1, -1, 11}},
        {"drum 4 is column 10",
         {"4"},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 11, -1, -1, -1, -1, -1}},
        {"a column empties twelve sounds after its hit", {"CXXXXXXXXXXXX"}, allLevels(-1)},
    };
    for (const LevelsCase& c : cases) {
        // Machine and state are new for each case, but the lines of a case share them, since the
        // levels have to carry over from line to line.
        SoundMachine sm;
        MusicTesterState state;
        for (const char* line : c.lines) music::testMusicLine(sm.machine(), state, line, 0);
        EXPECT_THAT(state.levels, testing::ElementsAreArray(c.levels)) << c.name;
    }
}

// Both pages are marked beforehand: the check on the work page catches drawing, the one on the
// visible page catches a frame being shown. The false result means that Esc did not end the test.
TEST(TesterScreen, EmptyTextDrawsNothingAndPlaysNothing) {
    SoundMachine sm;
    fill(sm.machine(), VISIBLE);
    fill(sm.machine(), WORK);
    MusicTesterState state;
    EXPECT_FALSE(music::testMusicLine(sm.machine(), state, "", 0));
    EXPECT_EQ(at(sm.machine(), VISIBLE, 13, 16), UNTOUCHED);
    EXPECT_EQ(at(sm.machine(), WORK, 5, 63), UNTOUCHED);
    EXPECT_TRUE(sm.heard().empty());
}

// Q makes the notes half a second long, so the V after 100 ms arrives during the first C. The
// style goes from 2 to 3, and the last frame is already drawn with it.
TEST(TesterScreen, VChangesTheStyleShownFromTheNextStep) {
    SoundMachine sm("<Wait:100>V");
    MusicTesterState state;
    music::testMusicLine(sm.machine(), state, "QCCCC", 0);
    EXPECT_EQ(state.vuStyle, 3);
    EXPECT_EQ(rowText(sm.machine(), VISIBLE, 7, 63, 14), "VUs (V): Lines");
    EXPECT_EQ(at(sm.machine(), VISIBLE, 20, 65), (Cell{179, 0x0A})) << "C's bar in Lines";
}

// The clickable part starts in column 63, where the label starts; column 62 and row 8 are just
// outside. Style 2 is what the first call sets, so 3 means that the click counted. The long row of
// notes leaves time for the event to be taken.
TEST(TesterScreen, AClickOnTheRowThatNamesVCountsAsV) {
    // Only a left press on the row. (Without idling, the tester takes a scripted event only
    // when a Wait before it is over: the press, not the release after it.)
    const std::pair<const char*, int> cases[] = {
        {"<Wait:100><Click:70,7>", 3},      {"<Wait:100><Click:63,7>", 3},
        {"<Wait:100><Click:62,7>", 2},      {"<Wait:100><Click:70,8>", 2},
        {"<Wait:100><RightClick:70,7>", 2}, {"<Wait:100><Wheel:Down>", 2},
    };
    for (const auto& [keys, style] : cases) {
        SoundMachine sm(keys);
        MusicTesterState state;
        music::testMusicLine(sm.machine(), state, "QCCCCCCCCCC", 0);
        EXPECT_EQ(state.vuStyle, style) << keys;
    }
}

// Both cases of the letter count. The styles pass through 3, 4, 5, 6 and 1 before 2 comes round
// again.
TEST(TesterScreen, SixPressesOfVReturnToTheStartingStyle) {
    SoundMachine sm("<Wait:50>V<Wait:50>v<Wait:50>V<Wait:50>V<Wait:50>v<Wait:50>V");
    MusicTesterState state;
    music::testMusicLine(sm.machine(), state, "QCCCCCCCCC", 0);
    EXPECT_EQ(state.vuStyle, 2);
    EXPECT_EQ(rowText(sm.machine(), VISIBLE, 7, 63, 13), "VUs (V): Bars");
}

// Two presses lead from style 2 over 3 to 4, and Esc then makes the call return true. The second
// call uses the same state and must keep style 4, not start again with Bars; it plays to its end
// and returns false.
TEST(TesterScreen, AfterEscTheNextTestStartsWithTheStyleThatWasShowing) {
    SoundMachine sm("<Wait:100>V<Wait:100>V<Wait:100><Esc>");
    MusicTesterState state;
    EXPECT_TRUE(music::testMusicLine(sm.machine(), state, "QCCCCCCCC", 0));
    EXPECT_EQ(state.vuStyle, 4);
    EXPECT_FALSE(music::testMusicLine(sm.machine(), state, "D", 0));
    EXPECT_EQ(rowText(sm.machine(), VISIBLE, 7, 63, 15), "VUs (V): Flames");
    EXPECT_EQ(at(sm.machine(), VISIBLE, 13, 16), (Cell{'D', PLAYED}));
}

}  // namespace
