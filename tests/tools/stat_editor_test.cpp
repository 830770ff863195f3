// The stat editor: its label table for every element, the row kinds, the number fields and
// their limits, the firing-type packing and the record stored back into its slot.
#include "tools/stat_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board_view/renderer.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "tools_fixture.h"

namespace {

using namespace world;
using platform::Cell;
using testing::HasSubstr;
using testing_support::statRecord;
using testing_support::StatSpec;
using tools_test::cellAt;
using tools_test::fieldByte;
using tools_test::fieldWord;
using tools_test::ToolRun;

// Columns come first here and in the ToolRun constructor, but the screen helpers such as shownCell
// take the row first, so the same tile is read back as (Y, X).
constexpr int X = 20, Y = 3;  // above the dialog's box, so that nothing of it covers the tile

// A stat of the element on the cursor tile, in slot 2.
void putOnCursor(ToolRun& t, uint8_t element, const StatRecord& record) {
    // The helper returns void because a fatal googletest assertion needs that; a failure here
    // leaves this function but not the test that called it. Slot 2 is the first one after the
    // player's, so a test that places another stat beforehand has to call putStat itself.
    ASSERT_EQ(tools_test::putStat(t.s.board, t.s.editor.x, t.s.editor.y, element, record), 2);
    // The board is drawn after the stat is placed, so the screen behind the dialog already shows
    // the element when the editor opens.
    board_view::drawWholeBoard(t.m, t.s);
}

const StatRecord& editedRecord(const ToolRun& t) {
    // Slot 2 is read without a check, so putOnCursor has to run first. The reference points into
    // the run's own board and is good for as long as the ToolRun lives.
    return *t.s.board.stats[2];
}

// The dialog's text on a row, from column 15 to the box's inner edge, blanks cut off.
std::string rowOf(const ToolRun& t, int row) {
    // Thirty-five columns from 15 end at column 49, just short of the box's right border in column
    // 50.
    std::string text = t.shown(row, 15, 35);
    // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the result is empty. A zero character is not a blank and survives the cut.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The row the pointer is on; 0 when it is on none, -1 when on several.
int pointerRow(const ToolRun& t) {
    int found = 0;
    for (int row = 1; row <= 25; ++row)
        if (t.shownCell(row, 13) == Cell{16, 0x13}) found = found == 0 ? row : -1;
    // Once a second pointer has been met the value stays at -1, because only a found of 0 lets a
    // row number in.
    return found;
}

// --- The label table, element by element.

struct LabelCase {
    // As an int it is written as a number by PrintTo, where a uint8_t would come out as a
    // character. The tests cast it back to a byte for the board.
    int element;
    std::string title;
    // An empty entry means that the element lacks the row: it has to be blank on the screen, and
    // the pointer has to skip it.
    std::string parameters[3];  // what rows 7, 8 and 9 show for a record of zeros
    std::string direction;      // row 13, empty when there is none
    bool program = false;       // the "Edit program" and "Position in program" rows
};

// Googletest finds this by argument-dependent lookup and uses it to describe the case in a failure
// message.
void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << "element " << c.element << " (" << c.title << ")";
}

// The length is given explicitly because a string built from the literal "\0" would stop at the
// zero and be empty. This is what a row that shows a raw character holds for a stored 0.
const std::string NO_CHAR = std::string(1, '\0');

// The expected texts follow from a record of zeros: a level shows the stored value plus one and so
// reads 1, the bomb's count reads 0 as stored, a choice reads its first word, such as Player or
// Bullets, and two zero steps read Idle. Destination 0 is the board titled "Title screen".
std::vector<LabelCase> labelCases() {
    const std::string idle = "Direction: Idle";
    std::vector<LabelCase> cases = {
        {3, "Monitor", {}, ""},
        {4, "Player", {}, ""},
        {10, "Scroll", {}, "", true},
        {11, "Passage", {"", "", "Destination: Title screen"}, ""},
        {12, "Duplicator", {"", "Rate: 1", ""}, "Source Direction: Idle"},
        {13, "Bomb", {"Fuse length (0 = Normal bomb): 0", "", ""}, ""},
        {15, "Star", {"Fired By: Player", "", ""}, idle},
        {16, "Clockwise Conveyor", {}, ""},
        {17, "Counter-clockwise Conveyor", {}, ""},
        {18, "Bullet", {"Fired By: Player", "", ""}, idle},
        {29, "Blink Wall", {"Start Time: 1", "Firing Period: 1", ""}, idle},
        {30, "Transporter", {}, idle},
        {33, "Horizontal Blink Wall Ray", {}, ""},
        {34, "Bear", {"Sensitivity: 1", "", ""}, idle},
        {35, "Ruffian", {"Intelligence: 1", "Resting time: 1", ""}, idle},
        {36, "Object", {"Character: " + NO_CHAR, "", ""}, idle, true},
        {37, "Slime", {"", "Spread Speed: 1", ""}, ""},
        {38, "Shark", {"Intelligence: 1", "", ""}, idle},
        {39, "Spinning Gun", {"Intelligence: 1", "Firing Rate: 1", "Firing Type: Bullets"}, idle},
        {40, "Pusher", {}, idle},
        {41, "Lion", {"Intelligence: 1", "", ""}, ""},
        {42, "Tiger", {"Intelligence: 1", "Firing Rate: 1", "Firing Type: Bullets"}, ""},
        {43, "Vertical Blink Wall Ray", {}, ""},
        {44, "Centipede Head", {"Intelligence: 1", "Deviance: 1", ""}, ""},
        {45, "Centipede Segment", {}, ""},
    };
    // These numbers lie in the gaps of the list above, several at a gap's edge, such as 5 and 9
    // between Player and Scroll, and 0 and 255 are the ends of a byte. Each is expected to fall
    // back to the same title, three raw parameters and a direction row.
    for (int unknown : {0, 1, 2, 5, 9, 14, 19, 28, 31, 32, 46, 47, 53, 61, 62, 200, 255})
        cases.push_back(
            {unknown, "Unknown", {"P1: " + NO_CHAR, "P2: " + NO_CHAR, "P3: " + NO_CHAR}, idle});
    return cases;
}

// The rows Up and Down step through, top to bottom.
std::vector<int> selectableRows(const LabelCase& c) {
    // The order matters, since the tests take the front as the row for Home, the back as the row
    // for End and the index as the number of Downs. A bear gives 7, 10, 11, 12, 13, 16, 17, 18,
    // 19, 20.
    std::vector<int> rows;
    if (c.program) rows.push_back(6);
    for (int i = 0; i < 3; ++i)
        if (!c.parameters[i].empty()) rows.push_back(7 + i);
    // Rows 14 and 15, a blank line and the "Advanced:" heading, are left out because the pointer
    // passes over them. These three rows and the five below are there for any element, so the list
    // has at least eight entries.
    rows.insert(rows.end(), {10, 11, 12});
    if (!c.direction.empty()) rows.push_back(13);
    rows.insert(rows.end(), {16, 17, 18, 19, 20});
    if (c.program) rows.push_back(21);
    return rows;
}

// The fixture holds no state; it ties the two tests below to the label table, so that both run
// once for each case.
class StatLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(StatLabels, ShowTheElementsTitleLabelsAndRows) {
    const LabelCase& c = GetParam();
    ToolRun t("", X, Y);
    putOnCursor(t, static_cast<uint8_t>(c.element), testing_support::statRecord({}));
    // With an empty script the keys run out while the editor waits for one. The run then returns
    // false and the open dialog is left on the screen to be read.
    EXPECT_FALSE(t.run(tools::editStat));

    // The 38 columns from 12 are the inside of the box between its borders in columns 11 and 50.
    // The title is centred, so its starting column depends on its length and has to be searched
    // for.
    const std::string title = t.shown(5, 12, 38);
    const size_t start = title.find_first_not_of(' ');
    // A blank title row has to stop the test here, since substr would throw on npos.
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(title.substr(start, c.title.size()), c.title);
    EXPECT_EQ(t.shownCell(5, 12 + static_cast<int>(start)).attr, 0x1F);

    // A missing row is compared with an empty text, so a label shown for an element that should
    // not have it fails just like a wrong one.
    EXPECT_EQ(rowOf(t, 6), c.program ? "Edit program" : "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rowOf(t, 7 + i), c.parameters[i]) << "row " << 7 + i;
    EXPECT_EQ(rowOf(t, 10), "Cycle: 0");
    EXPECT_EQ(rowOf(t, 11), "Thing under object: Empty");
    // The last character, 254, is the sample square. Its colour is not seen in this text and is
    // checked by a test of its own further down.
    EXPECT_EQ(rowOf(t, 12), "Color of thing under object: \xFE");
    EXPECT_EQ(rowOf(t, 13), c.direction);
    EXPECT_EQ(rowOf(t, 14), "");
    EXPECT_EQ(rowOf(t, 15), "Advanced:");
    EXPECT_EQ(t.shownCell(15, 15).attr, 0x1F);
    EXPECT_EQ(rowOf(t, 16), "X-step: 0");
    EXPECT_EQ(rowOf(t, 17), "Y-step: 0");
    EXPECT_EQ(rowOf(t, 18), "Parameter 1: 0");
    EXPECT_EQ(rowOf(t, 19), "Parameter 2: 0");
    EXPECT_EQ(rowOf(t, 20), "Parameter 3: 0");
    EXPECT_EQ(rowOf(t, 21), c.program ? "Position in program: 0" : "");
    // Column 15 is the first letter of a label. Rows the pointer can reach are light cyan on blue
    // there, unlike the title and the heading, which are white.
    for (int row : selectableRows(c)) EXPECT_EQ(t.shownCell(row, 15).attr, 0x1B) << "row " << row;
}

TEST_P(StatLabels, ThePointerStepsThroughTheRowsTheElementHas) {
    const LabelCase& c = GetParam();
    const std::vector<int> rows = selectableRows(c);
    std::string keys;
    // Each pass starts a fresh editor with k Downs in its script. The last two passes press Down
    // more often than there are rows to move to: a monitor has 8 rows, so passes 8 and 9 must
    // still end on row 20.
    for (size_t k = 0; k <= rows.size() + 1; ++k) {
        ToolRun t(keys, X, Y);
        putOnCursor(t, static_cast<uint8_t>(c.element), testing_support::statRecord({}));
        EXPECT_FALSE(t.run(tools::editStat));
        EXPECT_EQ(pointerRow(t), rows[std::min(k, rows.size() - 1)]) << k << " times Down";
        // The key is added after the run, so that the first pass has no keys and checks the row
        // the pointer starts on.
        keys += "<Down>";
    }
    // Up on the first row must stay there instead of going round to the last, and PgDn must not
    // move the pointer at all.
    const struct {
        const char* keys;
        int row;
    } jumps[] = {{"<End>", rows.back()},
                 {"<End><Home>", rows.front()},
                 {"<Up>", rows.front()},
                 {"<End><Up>", rows[rows.size() - 2]},
                 {"<PgDn>", rows.front()}};
    for (const auto& jump : jumps) {
        ToolRun t(jump.keys, X, Y);
        putOnCursor(t, static_cast<uint8_t>(c.element), testing_support::statRecord({}));
        EXPECT_FALSE(t.run(tools::editStat));
        EXPECT_EQ(pointerRow(t), jump.row) << jump.keys;
    }
}

// Googletest wants names that are unique and made of letters, digits and underscores. The
// element's number keeps the many "Unknown" cases apart, and blanks and hyphens are dropped:
// element 17 becomes Element17_CounterclockwiseConveyor.
std::string labelCaseName(const testing::TestParamInfo<LabelCase>& info) {
    std::string name = "Element" + std::to_string(info.param.element) + "_";
    for (char ch : info.param.title)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, StatLabels, testing::ValuesIn(labelCases()), labelCaseName);

// The rows are written out here instead of being taken from selectableRows, so a mistake in that
// helper cannot hide one in the editor.
TEST(StatEditorRows, AMonitorOffersTheCommonRowsOnly) {
    std::vector<int> seen;
    std::string keys;
    // Nine Downs at most are pressed for eight rows, so the last two passes go beyond the end.
    for (int k = 0; k < 10; ++k, keys += "<Down>") {
        ToolRun t(keys, X, Y);
        putOnCursor(t, MONITOR, testing_support::statRecord({}));
        EXPECT_FALSE(t.run(tools::editStat));
        // A row is dropped only when it equals the one just before it. Staying on row 20 therefore
        // adds nothing, while a pointer that went round to the top would add a second 10 and fail
        // the comparison.
        if (seen.empty() || seen.back() != pointerRow(t)) seen.push_back(pointerRow(t));
    }
    EXPECT_THAT(seen, testing::ElementsAre(10, 11, 12, 16, 17, 18, 19, 20));
}

TEST(StatEditorRows, AnUnknownElementWithAProgramGetsTheProgramRowsButKeepsItsLabels) {
    ToolRun t("<End>", X, Y);
    // Element 0 has no program rows with an empty record, as the label table checks, so here it is
    // the record's program that brings them in.
    putOnCursor(t, 0, testing_support::statRecord({.programPosition = -3, .program = "@thing\r"}));
    EXPECT_FALSE(t.run(tools::editStat));
    EXPECT_THAT(t.shown(5, 12, 38), HasSubstr("Unknown"));
    EXPECT_EQ(rowOf(t, 6), "Edit program");
    EXPECT_EQ(rowOf(t, 7), "P1: " + NO_CHAR);
    EXPECT_EQ(rowOf(t, 21), "Position in program: -3");
    EXPECT_EQ(pointerRow(t), 21);
}

// --- What Enter does on each kind of row.

struct EnterCase {
    const char* name;
    uint8_t element;
    // The x and y are left out, since putStat enters the tile's coordinates in the record.
    testing_support::StatSpec before;
    const char* keys;  // after the editor opened; the editor is left with Esc afterwards
    // The whole record is compared, so a field not named here is expected to be 0. Only x and y
    // are filled in by the test.
    testing_support::StatSpec after;
    // Screen rows count from 1, so 0 serves to mean that no row is looked at.
    int row = 0;             // a row to look at once the keys are done
    std::string shown = "";  // what it shows then
};

void PrintTo(const EnterCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr uint8_t BEAR = 34, BOMB = 13, STAR = 15, TIGER = 42, LION = 41, GUN = 39, SCROLL = 10;
constexpr uint8_t DUPLICATOR = 12, RUFFIAN = 35, PASSAGE = 11;

// Keys that empty a field of up to six characters before typing.
#define CLEAR_FIELD "<Del><Del><Del><Del><Del><Del>"

// The number of Downs depends on the rows the element has. Four take a bear from row 7 through 10,
// 11 and 12 to its direction in row 13, and two take a lion from 7 to 11. End reaches row 20, or
// 21 for a scroll, and Up counts back from there: four Ups from 20 give the X-step in row 16.
const EnterCase ENTER_CASES[] = {
    // Levels show one more than stored and count 0..8 round.
    {"BearSensitivity8", BEAR, {.p1 = 8}, "", {.p1 = 8}, 7, "Sensitivity: 9"},
    {"BearSensitivity8Enter", BEAR, {.p1 = 8}, "<Enter>", {.p1 = 0}, 7, "Sensitivity: 1"},
    {"BearSensitivity3Enter", BEAR, {.p1 = 3}, "<Enter>", {.p1 = 4}, 7, "Sensitivity: 5"},
    {"RuffianRestingFromAFile",
     RUFFIAN,
     {.p2 = 200},
     "<Down><Enter>",
     {.p2 = 201},
     8,
     "Resting time: 202"},
    {"LevelAt255StaysAByte", RUFFIAN, {.p2 = 255}, "<Down><Enter>", {.p2 = 0}},
    // Counts show as stored and count 0..9 round.
    {"BombFuse9Enter",
     BOMB,
     {.p1 = 9},
     "<Enter>",
     {.p1 = 0},
     7,
     "Fuse length (0 = Normal bomb): 0"},
    {"BombFuse9", BOMB, {.p1 = 9}, "", {.p1 = 9}, 7, "Fuse length (0 = Normal bomb): 9"},
    {"BombFuse0Enter", BOMB, {.p1 = 0}, "<Enter>", {.p1 = 1}},
    {"CountAt255StaysAByte", BOMB, {.p1 = 255}, "<Enter>", {.p1 = 0}},
    // Choices toggle between 0 and 1; any value but 0 is the second word.
    {"StarFiredByEnemy", STAR, {.p1 = 0}, "<Enter>", {.p1 = 1}, 7, "Fired By: Enemy"},
    {"StarFiredByFive", STAR, {.p1 = 5}, "", {.p1 = 5}, 7, "Fired By: Enemy"},
    {"StarFiredByFiveEnter", STAR, {.p1 = 5}, "<Enter>", {.p1 = 0}, 7, "Fired By: Player"},
    // The tile under the stat: Empty, Water, Fake wall and round; others stay.
    {"UnderEmpty",
     LION,
     {.underElement = 0},
     "<Down><Down><Enter>",
     {.underElement = 19},
     11,
     "Thing under object: Water"},
    {"UnderWater",
     LION,
     {.underElement = 19},
     "<Down><Down><Enter>",
     {.underElement = 27},
     11,
     "Thing under object: Fake Wall"},
    {"UnderFakeWall",
     LION,
     {.underElement = 27},
     "<Down><Down><Enter>",
     {.underElement = 0},
     11,
     "Thing under object: Empty"},
    {"UnderPassage",
     LION,
     {.underElement = 11},
     "<Down><Down><Enter>",
     {.underElement = 11},
     11,
     "Thing under object: Passage"},
    {"UnderForest",
     LION,
     {.underElement = 20},
     "<Down><Down><Enter>",
     {.underElement = 20},
     11,
     "Thing under object:"},
    // Directions.
    {"IdleToNorth",
     BEAR,
     {},
     "<Down><Down><Down><Down><Enter>",
     {.yStep = -1},
     13,
     "Direction: North"},
    {"NorthToSouth",
     BEAR,
     {.yStep = -1},
     "<Down><Down><Down><Down><Enter>",
     {.yStep = 1},
     13,
     "Direction: South"},
    {"SouthToWest",
     BEAR,
     {.yStep = 1},
     "<Down><Down><Down><Down><Enter>",
     {.xStep = -1},
     13,
     "Direction: West"},
    {"WestToEast",
     BEAR,
     {.xStep = -1},
     "<Down><Down><Down><Down><Enter>",
     {.xStep = 1},
     13,
     "Direction: East"},
    {"EastToNorthWest",
     BEAR,
     {.xStep = 1},
     "<Down><Down><Down><Down><Enter>",
     {.xStep = -1, .yStep = -1},
     13,
     "Direction: North-West"},
    {"NorthWestToSouthEast",
     BEAR,
     {.xStep = -1, .yStep = -1},
     "<Down><Down><Down><Down><Enter>",
     {.xStep = 1, .yStep = 1},
     13,
     "Direction: South-East"},
    {"SouthEastToNorthEast",
     BEAR,
     {.xStep = 1, .yStep = 1},
     "<Down><Down><Down><Down><Enter>",
     {.xStep = 1, .yStep = -1},
     13,
     "Direction: North-East"},
    {"NorthEastToSouthWest",
     BEAR,
     {.xStep = 1, .yStep = -1},
     "<Down><Down><Down><Down><Enter>",
     {.xStep = -1, .yStep = 1},
     13,
     "Direction: South-West"},
    {"SouthWestToIdle",
     BEAR,
     {.xStep = -1, .yStep = 1},
     "<Down><Down><Down><Down><Enter>",
     {},
     13,
     "Direction: Idle"},
    {"AlternateShown", BEAR, {.xStep = 2}, "", {.xStep = 2}, 13, "Direction: Alternate"},
    {"AlternateToIdle",
     BEAR,
     {.xStep = 2},
     "<Down><Down><Down><Down><Enter>",
     {},
     13,
     "Direction: Idle"},
    {"DuplicatorSource",
     DUPLICATOR,
     {},
     "<Down><Down><Down><Down><Enter>",
     {.yStep = -1},
     13,
     "Source Direction: North"},
    // The cycle: digits only, at most 32767, and only a number above 0 is kept.
    {"CycleTyped",
     BEAR,
     {.cycle = 3},
     "<Down><Enter>" CLEAR_FIELD "12<Enter>",
     {.cycle = 12},
     10,
     "Cycle: 12"},
    {"CycleZeroKeepsTheOld",
     BEAR,
     {.cycle = 3},
     "<Down><Enter>" CLEAR_FIELD "0<Enter>",
     {.cycle = 3}},
    {"CycleEmptyKeepsTheOld",
     BEAR,
     {.cycle = 3},
     "<Down><Enter>" CLEAR_FIELD "<Enter>",
     {.cycle = 3}},
    {"CycleEscKeepsTheOld", BEAR, {.cycle = 3}, "<Down><Enter>" CLEAR_FIELD "7<Esc>", {.cycle = 3}},
    {"CycleLimited",
     BEAR,
     {.cycle = 3},
     "<Down><Enter>" CLEAR_FIELD "99999<Enter>",
     {.cycle = 32767}},
    {"CycleLettersRefused",
     BEAR,
     {.cycle = 3},
     "<Down><Enter>" CLEAR_FIELD "x-5<Enter>",
     {.cycle = 5}},
    {"CycleNegativeShownWithoutBlank", BEAR, {.cycle = -5}, "", {.cycle = -5}, 10, "Cycle:-5"},
    // The steps: signed, limited to 16 bits; Esc reads as 0.
    {"XStepLimitedBelow",
     BEAR,
     {},
     "<End><Up><Up><Up><Up><Enter>" CLEAR_FIELD "-40000<Enter>",
     {.xStep = -32768},
     16,
     "X-step: -32768"},
    {"XStepLimitedAbove",
     BEAR,
     {},
     "<End><Up><Up><Up><Up><Enter>" CLEAR_FIELD "99999<Enter>",
     {.xStep = 32767},
     16,
     "X-step: 32767"},
    {"YStepTyped",
     BEAR,
     {},
     "<End><Up><Up><Up><Enter>" CLEAR_FIELD "-1<Enter>",
     {.yStep = -1},
     17,
     "Y-step: -1"},
    {"YStepEscReadsZero", BEAR, {.yStep = 7}, "<End><Up><Up><Up><Enter><Esc>", {.yStep = 0}},
    {"YStepTrailingTextIgnored",
     BEAR,
     {},
     "<End><Up><Up><Up><Enter>" CLEAR_FIELD "12-3<Enter>",
     {.yStep = 12}},
    {"YStepLoneMinusReadsZero",
     BEAR,
     {.yStep = 4},
     "<End><Up><Up><Up><Enter>" CLEAR_FIELD "-<Enter>",
     {.yStep = 0}},
    // The raw bytes: digits only, at most 255; Esc reads as 0.
    {"RawP1Limited",
     BEAR,
     {},
     "<End><Up><Up><Enter>" CLEAR_FIELD "300<Enter>",
     {.p1 = 255},
     18,
     "Parameter 1: 255"},
    {"RawP2Typed",
     BEAR,
     {},
     "<End><Up><Enter>" CLEAR_FIELD "77<Enter>",
     {.p2 = 77},
     19,
     "Parameter 2: 77"},
    {"RawP3EscReadsZero", BEAR, {.p3 = 9}, "<End><Enter><Esc>", {.p3 = 0}},
    // The position in program: signed, with a blank before a negative number too.
    {"PositionTyped",
     SCROLL,
     {},
     "<End><Enter>" CLEAR_FIELD "-5<Enter>",
     {.programPosition = -5},
     21,
     "Position in program: -5"},
    {"PositionLimited",
     SCROLL,
     {},
     "<End><Enter>" CLEAR_FIELD "-99999<Enter>",
     {.programPosition = -32768}},
    // The firing type of spinning guns and tigers is the firing rate's top bit.
    {"TigerRate130ShownAsStars", TIGER, {.p2 = 130}, "", {.p2 = 130}, 8, "Firing Rate: 3"},
    {"TigerRate130TypeStars", TIGER, {.p2 = 130}, "", {.p2 = 130}, 9, "Firing Type: Stars"},
    {"TigerRate130RawWhileOpen", TIGER, {.p2 = 130}, "", {.p2 = 130}, 19, "Parameter 2: 2"},
    {"TigerStarsFromP3", TIGER, {.p2 = 5, .p3 = 1}, "", {.p2 = 133, .p3 = 0}},
    {"TigerTypeToBullets",
     TIGER,
     {.p2 = 130},
     "<Down><Down><Enter>",
     {.p2 = 2},
     9,
     "Firing Type: Bullets"},
    {"GunTypeToStars", GUN, {.p2 = 3}, "<Down><Down><Enter>", {.p2 = 131}},
    {"GunRateUpKeepsStars", GUN, {.p2 = 130}, "<Down><Enter>", {.p2 = 131}, 8, "Firing Rate: 4"},
    {"GunRateBeyondAByteStaysStars",
     GUN,
     {.p2 = 130},
     "<End><Up><Enter>" CLEAR_FIELD "200<Enter>",
     {.p2 = 255}},
    {"TigerP3OtherThanOneNotPacked",
     TIGER,
     {.p2 = 5, .p3 = 2},
     "",
     {.p2 = 5, .p3 = 2},
     9,
     "Firing Type: Stars"},
    {"LionRate130IsJustAByte", LION, {.p2 = 130}, "", {.p2 = 130}, 19, "Parameter 2: 130"},
};

// Levels and counts go round only from their own top, 8 or 9. A larger value read from a file just
// goes up by one, 200 to 201, until 255 turns to 0.
class StatEditorEnter : public testing::TestWithParam<EnterCase> {};

// Two separate runs are needed: the record is compared after the editor has closed, while the text
// of a row can be read only while the dialog is still open.
TEST_P(StatEditorEnter, ChangesTheRecordAsTheRowSays) {
    const EnterCase& c = GetParam();
    {
        ToolRun t(std::string(c.keys) + "<Esc>", X, Y);
        putOnCursor(t, c.element, testing_support::statRecord(c.before));
        ASSERT_TRUE(t.run(tools::editStat)) << "the editor did not close";
        testing_support::StatSpec after = c.after;
        after.x = X;
        after.y = Y;
        // For guns and tigers this also covers the packing. A stored 130 opens as rate 2 with type
        // 1, and closing adds the 128 back. A rate of 5 with type 1 becomes 133 with Parameter 3
        // cleared, a typed 200 would make 328 and is held at 255, and a type of 2 is left
        // unpacked.
        EXPECT_EQ(editedRecord(t), testing_support::statRecord(after));
    }
    if (c.row != 0) {
        ToolRun t(c.keys, X, Y);
        putOnCursor(t, c.element, testing_support::statRecord(c.before));
        // The script is the same but without the closing Esc, so the run has to end with the
        // editor still waiting. Otherwise the row read next would not belong to the dialog.
        ASSERT_FALSE(t.run(tools::editStat));
        EXPECT_EQ(rowOf(t, c.row), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StatEditorEnter, testing::ValuesIn(ENTER_CASES),
                         [](const testing::TestParamInfo<EnterCase>& info) {
                             // The names become part of the test names, so each case needs one of
                             // its own, without blanks or punctuation.
                             return std::string(info.param.name);
                         });

TEST(StatEditor, TheCharacterRowShowsAndPicksTheCharacter) {
    {
        ToolRun t("", X, Y);
        putOnCursor(t, OBJECT, testing_support::statRecord({.p1 = 'A'}));
        EXPECT_FALSE(t.run(tools::editStat));
        EXPECT_EQ(rowOf(t, 7), "Character: A");
        // The label and its blank take up columns 15 to 25, which puts the character in column 26
        // with a black background of its own. The blank before it keeps the dialog's blue.
        EXPECT_EQ(t.shownCell(7, 26), (Cell{'A', 0x0B})) << "light cyan on black";
        EXPECT_EQ(t.shownCell(7, 25), (Cell{' ', 0x1B}));
    }
    // An object starts on row 6, "Edit program", so one Down leads to the character. In the second
    // case the first Esc drops the picked B and the second closes the editor, which must leave the
    // A.
    const struct {
        const char* keys;
        uint8_t p1;
    } cases[] = {{"<Down><Enter>B<Enter><Esc>", 'B'}, {"<Down><Enter>B<Esc><Esc>", 'A'}};
    for (const auto& c : cases) {
        ToolRun t(c.keys, X, Y);
        putOnCursor(t, OBJECT, testing_support::statRecord({.p1 = 'A'}));
        ASSERT_TRUE(t.run(tools::editStat)) << c.keys;
        EXPECT_EQ(fieldByte(editedRecord(t), world::statfield::P1), c.p1) << c.keys;
    }
}

TEST(StatEditor, TheColourRowShowsAndPicksTheColourUnderTheStat) {
    {
        ToolRun t("", X, Y);
        putOnCursor(t, LION, testing_support::statRecord({.underColour = 0x4E}));
        EXPECT_FALSE(t.run(tools::editStat));
        // "Color of thing under object: " is 29 characters long, so from column 15 the sample
        // lands in column 44.
        EXPECT_EQ(t.shownCell(12, 44), (Cell{254, 0x4E}));
    }
    // Right moves one colour on, from 0x4E to 0x4F. Enter takes it and Esc drops it, and the last
    // Esc of each script closes the editor.
    const struct {
        const char* keys;
        uint8_t colour;
    } cases[] = {{"<Down><Down><Down><Enter><Right><Enter><Esc>", 0x4F},
                 {"<Down><Down><Down><Enter><Right><Esc><Esc>", 0x4E}};
    for (const auto& c : cases) {
        ToolRun t(c.keys, X, Y);
        putOnCursor(t, LION, testing_support::statRecord({.underColour = 0x4E}));
        ASSERT_TRUE(t.run(tools::editStat)) << c.keys;
        EXPECT_EQ(fieldByte(editedRecord(t), world::statfield::UNDER_COLOUR), c.colour) << c.keys;
    }
}

// A world of boards with the given titles, board 0 open.
void titleBoards(Session& s, const std::vector<std::string>& titles) {
    // Only the count and the titles are set. The destination row and the board list need no more,
    // so the other boards get no contents here.
    s.world.boardCount = static_cast<int>(titles.size());
    for (size_t i = 0; i < titles.size(); ++i) s.world.boards[i].title = titles[i];
}

// The title starts in column 28, after the 13 characters of "Destination: ", which leaves 21
// columns up to 48. A title of 21 characters fits whole; one of 22 is cut to its first 18 followed
// by three dots.
TEST(StatEditor, ThePassageShowsItsDestinationsTitleCutToEndByColumn48) {
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {
        {"Town", "Destination: Town"},
        {"A title of 21 letters", "Destination: A title of 21 letters"},
        {"A title of 22 letters.", "Destination: A title of 22 lett..."},
        {"The longest title a board can have", "Destination: The longest title ..."},
    };
    for (const auto& c : cases) {
        ToolRun t("", X, Y);
        titleBoards(t.s, {"Title screen", c.title});
        putOnCursor(t, PASSAGE, testing_support::statRecord({.p3 = 1}));
        EXPECT_FALSE(t.run(tools::editStat));
        EXPECT_EQ(rowOf(t, 9), c.shown);
        // Index i of this text is column i + 1. The search goes back from index 48, which is
        // column 49, so a title that ran on into that column would give 49 and fail.
        const std::string line = t.shown(9, 1, 80);
        EXPECT_LE(line.find_last_not_of(' ', 48) + 1, 48u) << "runs past column 48";
        EXPECT_EQ(t.shownCell(9, 49).ch, ' ') << c.title;
    }
    {
        ToolRun t("", X, Y);
        titleBoards(t.s, {"Title screen", "Board 1"});
        // There are two boards, so 7 is out of range. The row must then keep its label with
        // nothing after it.
        putOnCursor(t, PASSAGE, testing_support::statRecord({.p3 = 7}));
        EXPECT_FALSE(t.run(tools::editStat));
        EXPECT_EQ(rowOf(t, 9), "Destination:") << "a number that names no board";
    }
}

TEST(StatEditor, ThePassageDestinationIsChosenFromTheBoardList) {
    // Row 9 is a passage's first row, so Enter opens the list at once, on board 1. The second Up
    // finds the bar already on board 0 and must leave it there, and Esc in the list keeps the old
    // destination.
    const struct {
        const char* keys;
        uint8_t p3;
    } cases[] = {
        {"<Enter><Down><Enter><Esc>", 2},
        {"<Enter><Up><Up><Enter><Esc>", 0},
        {"<Enter><Down><Esc><Esc>", 1},
    };
    for (const auto& c : cases) {
        ToolRun t(c.keys, X, Y);
        titleBoards(t.s, {"Title screen", "Town", "Caves"});
        putOnCursor(t, PASSAGE, testing_support::statRecord({.p3 = 1}));
        ASSERT_TRUE(t.run(tools::editStat)) << c.keys;
        EXPECT_EQ(fieldByte(editedRecord(t), world::statfield::P3), c.p3) << c.keys;
    }
    ToolRun t("<Enter>", X, Y);
    titleBoards(t.s, {"Title screen", "Town", "Caves"});
    putOnCursor(t, PASSAGE, testing_support::statRecord({.p3 = 1}));
    EXPECT_FALSE(t.run(tools::editStat));
    EXPECT_EQ(t.shown(4, 24, 15), "Select a board:");
    // The chosen board is on row 13 and the one before it on row 12, with the numbers set right in
    // three columns.
    EXPECT_EQ(t.shown(13, 10, 8), "  1 Town") << "the list starts on the destination";
    EXPECT_EQ(t.shown(12, 10, 16), "  0 Title screen") << "board 0 is listed by its title";
}

TEST(StatEditor, TheScreenIsTheBoxTitleAndPointer) {
    ToolRun t("", X, Y);
    putOnCursor(t, BEAR, testing_support::statRecord({.p1 = 2}));
    EXPECT_FALSE(t.run(tools::editStat));
    EXPECT_EQ(t.shownCell(4, 11), (Cell{218, 0x19})) << "raised box, top left";
    EXPECT_EQ(t.shownCell(22, 50), (Cell{217, 0x10})) << "raised box, bottom right";
    EXPECT_EQ(t.shownCell(5, 29), (Cell{'B', 0x1F})) << "the title centred on column 31";
    EXPECT_EQ(t.shown(5, 29, 4), "Bear");
    EXPECT_EQ(t.shownCell(7, 13), (Cell{16, 0x13})) << "the pointer on the first row";
    // A page is a flat array of 80 cells a row counted from 0, so row 7, column 15 is cell 6 × 80
    // + 14 = 494, the first letter of "Sensitivity".
    EXPECT_EQ(t.m.page(platform::CLEAN_PAGE)[(7 - 1) * 80 + 15 - 1], (Cell{'S', 0x1B}))
        << "the dialog is on the clean page too";
    EXPECT_EQ(t.shownCell(Y, X), (Cell{153, 0x0F})) << "the board outside the box";
}

// Each script stops inside an open field. The columns follow from the labels: "Cycle: " has 7
// characters, so its field starts at 15 + 7 = 22. The texts are padded to the field's width: 5 for
// a cycle, 6 for a signed step and 3 for a byte.
TEST(StatEditor, NumberFieldsAreEditedOnTheWorkPageAtTheirColumns) {
    const struct {
        const char* keys;
        int row;
        int column;
        const char* text;
    } cases[] = {
        {"<Down><Enter>", 10, 22, "3    "},
        {"<End><Up><Up><Up><Up><Enter>", 16, 23, "-2    "},
        {"<End><Up><Up><Enter>", 18, 28, "4  "},
    };
    for (const auto& c : cases) {
        ToolRun t(c.keys, X, Y);
        putOnCursor(t, BEAR, testing_support::statRecord({.xStep = -2, .cycle = 3, .p1 = 4}));
        EXPECT_FALSE(t.run(tools::editStat));
        EXPECT_EQ(t.m.displayedPage(), platform::WORK_PAGE) << c.keys;
        EXPECT_EQ(testing_support::rowText(t.m, platform::WORK_PAGE, c.row, c.column,
                                           static_cast<int>(std::string(c.text).size())),
                  c.text)
            << c.keys;
        EXPECT_TRUE(t.m.cursorVisible());
        EXPECT_EQ(t.m.cursorPos().row, c.row);
        // The cursor starts on the first character, which is why a run of Dels empties a field in
        // the other tests.
        EXPECT_EQ(t.m.cursorPos().col, c.column);
    }
    // Once Enter ends the field, the editor has to show the visible page again while it waits for
    // the next key.
    ToolRun t("<Down><Enter>5<Enter>", X, Y);
    putOnCursor(t, BEAR, testing_support::statRecord({.cycle = 3}));
    EXPECT_FALSE(t.run(tools::editStat));
    EXPECT_EQ(t.m.displayedPage(), platform::VISIBLE_PAGE) << "the field is done";
}

TEST(StatEditor, EditProgramClosesTheEditorKeepingTheChanges) {
    // Esc leaves the program editor unchanged, and the stat editor closes after it.
    ToolRun t("<Down><Down><Down><Enter><Home><Enter><Esc>", X, Y);
    // Three Downs lead from row 6 through 7 and 10 to 11, where Enter turns Empty into Water, 19.
    // Home and Enter then open the program, so there is an unsaved change to carry through.
    putOnCursor(t, OBJECT, testing_support::statRecord({.p1 = 2, .program = "#end\r"}));
    ASSERT_TRUE(t.run(tools::editStat));
    // The one Esc in the script has to be used up by the program editor. Had the stat editor
    // closed before opening it, that key would be left over.
    EXPECT_TRUE(t.m.scriptUsedUp());
    EXPECT_EQ(editedRecord(t),
              testing_support::statRecord(
                  {.x = X, .y = Y, .p1 = 2, .underElement = 19, .program = "#end\r"}));
}

TEST(StatEditor, EscStoresTheRecordWholeIntoItsOwnSlot) {
    // Enter on the first row raises the sensitivity from 1 to 2, which gives Esc a change to
    // store.
    ToolRun t("<Enter><Esc>", X, Y);
    Board& b = t.s.board;
    tools_test::putStat(b, 5, 2, OBJECT, testing_support::statRecord({.p1 = 9}));  // slot 2
    const StatRecord bear =
        testing_support::statRecord({.x = X, .y = Y, .cycle = 2, .p1 = 1, .program = "x"});
    // The bear has to land in slot 3, behind another stat, so that an editor which wrote to a
    // fixed slot instead of the one on the cursor tile would be caught. putOnCursor insists on
    // slot 2 and cannot be used.
    ASSERT_EQ(tools_test::putStat(b, X, Y, BEAR, bear), 3);
    ASSERT_TRUE(t.run(tools::editStat));
    EXPECT_EQ(*b.stats[3],
              testing_support::statRecord({.x = X, .y = Y, .cycle = 2, .p1 = 2, .program = "x"}));
    EXPECT_EQ(*b.stats[2], testing_support::statRecord({.x = 5, .y = 2, .p1 = 9}))
        << "other stats untouched";
    // The count includes the player, so 3 means that storing the record replaced the old one and
    // added none.
    EXPECT_EQ(b.statCount, 3);
}

TEST(StatEditor, ATileWithoutAStatOpensNothing) {
    ToolRun t("", X, Y);
    t.s.board.element[cellAt(X, Y)] = SOLID_WALL;
    // The script is empty, so the run can return true only if the editor gave up before asking for
    // a key.
    EXPECT_TRUE(t.run(tools::editStat)) << "it waited for a key";
    t.s.board.statIndex[cellAt(X, Y)] = 9;  // a cell naming an empty slot
    EXPECT_TRUE(t.run(tools::editStat)) << "it waited for a key";
    // The editor must not fill the slot the cell names either.
    EXPECT_FALSE(t.s.board.stats[9]);
}

TEST(EditTile, TextPicksItsCharacterAndAnythingElseOpensTheStatEditor) {
    {
        ToolRun t("Q<Enter>", X, Y);
        t.s.board.element[cellAt(X, Y)] = WHITE_ON_BLACK_TEXT;
        // A text tile keeps its character code in the colour byte and needs no stat, so the pick
        // is read back from the board's colours.
        t.s.board.colour[cellAt(X, Y)] = 'A';
        ASSERT_TRUE(t.run(tools::editTile));
        EXPECT_EQ(t.s.board.colour[cellAt(X, Y)], 'Q');
    }
    {
        // These are the keys of the stat editor itself: Enter raises the bear's first parameter
        // from 1 to 2 and Esc closes. The changed byte shows that editTile passed the tile on.
        ToolRun t("<Enter><Esc>", X, Y);
        putOnCursor(t, BEAR, testing_support::statRecord({.p1 = 1}));
        ASSERT_TRUE(t.run(tools::editTile));
        EXPECT_EQ(fieldByte(editedRecord(t), world::statfield::P1), 2);
    }
}

}  // namespace
