/*
 * Checks the parts that dialogs are put together from: colour attributes, centred text, bevelled
 * boxes, key legends, text and number fields, and the reader for bytes. Drawing is done on the
 * work page of a headless machine and read back cell by cell. The fields start at the cursor
 * position set beforehand and take their keys from a script. Where a script ends inside a field,
 * the machine throws ProgramEnd, and the tests use that to look at the screen in the middle of
 * editing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "dialogs/box.h"
#include "dialogs/edit_field.h"
#include "dialogs/number_field.h"
#include "dialogs/sidebar_layout.h"
#include "dialogs/watched_machine.h"
#include "platform/attributes.h"
#include "platform/byte_reader.h"
#include "support/headless_fixture.h"
#include "support/printers.h"

namespace {

using namespace dialogs;
using namespace platform;
using platform::ByteReader;
using platform::WORK_PAGE;
using testing_support::machineWithKeys;
using testing_support::rowText;

TEST(Attributes, ConvertEveryAttributeThereAndBack) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int a = 0; a < 256; ++a) {
        const auto attribute = static_cast<uint8_t>(a);
        const int fg = foregroundOf(attribute);
        const int bg = backgroundOf(attribute);
        ASSERT_GE(fg, 0);
        ASSERT_LE(fg, 31);
        ASSERT_GE(bg, 0);
        ASSERT_LE(bg, 7);
        EXPECT_EQ(makeAttribute(fg, bg), attribute) << a;
    }
    // 0x9E is 1001 1110 in binary: the low four bits give 14, the top bit adds 16 for blinking,
    // and the three bits between give background 1.
    EXPECT_EQ(foregroundOf(0x9E), 30);
    EXPECT_EQ(backgroundOf(0x9E), 1);
    EXPECT_EQ(makeAttribute(31, 7), 0xFF);
}

TEST(CentredText, StartsAtColumn31MinusHalfTheLengthRoundedToEven) {
    const struct {
        size_t length;
        int column;
    } cases[] = {{14, 24}, {15, 24}, {13, 24}, {11, 26}, {0, 31}, {1, 30}, {3, 30}};
    for (const auto& c : cases) EXPECT_EQ(centredColumn(c.length), c.column) << c.length;
    auto m = machineWithKeys("");
    // The text takes the machine's current colour, so it has to be set before drawing.
    m.setColour(0x1B);
    drawCentredText(m, 8, "Select a color:");
    EXPECT_EQ(rowText(m, WORK_PAGE, 8, 24, 15), "Select a color:");
    EXPECT_EQ(m.cell(WORK_PAGE, {8, 24}).attr, 0x1B);
}

TEST(Box, DrawsTheBevelInItsFourColoursAndClearsTheInside) {
    auto m = machineWithKeys("");
    // A mark inside the box to come; drawing must replace both its character and its colour.
    m.cell(WORK_PAGE, {11, 12}) = {'#', 0x4F};
    // The rectangle is given as top, left, bottom, right: rows 10 to 13 and columns 10 to 14.
    drawBox(m, {10, 10, 13, 14}, RAISED);
    // Top: light corner and rule, dark-grey top-right corner.
    EXPECT_EQ(m.cell(WORK_PAGE, {10, 10}), (platform::Cell{218, 0x19}));
    EXPECT_EQ(m.cell(WORK_PAGE, {10, 11}), (platform::Cell{196, 0x19}));
    EXPECT_EQ(m.cell(WORK_PAGE, {10, 14}), (platform::Cell{191, 0x18}));
    // Sides: light left, dark right, blank inside on the background.
    EXPECT_EQ(m.cell(WORK_PAGE, {11, 10}), (platform::Cell{179, 0x19}));
    EXPECT_EQ(m.cell(WORK_PAGE, {11, 12}), (platform::Cell{' ', 0x19}));
    EXPECT_EQ(m.cell(WORK_PAGE, {11, 14}), (platform::Cell{179, 0x10}));
    // Bottom: dark-grey bottom-left corner, dark rule and corner.
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 10}), (platform::Cell{192, 0x18}));
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 11}), (platform::Cell{196, 0x10}));
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 14}), (platform::Cell{217, 0x10}));
    // Sunken swaps the light and the dark edges, so the top left corner turns dark and the bottom
    // right one light.
    drawBox(m, {10, 10, 13, 14}, SUNKEN);
    EXPECT_EQ(m.cell(WORK_PAGE, {10, 10}).attr, 0x10);
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 14}).attr, 0x19);
}

TEST(BoxDeathTest, RefusesABoxTooNarrowOrOffTheScreen) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out of this build";
#endif
    // The first box has the same left and right column and the second ends above its top row. The
    // others each pass one border of the screen by a single row or column.
    const struct {
        platform::ScreenRect box;
        const char* message;
    } cases[] = {
        {{10, 10, 12, 10}, "two columns"},
        {{12, 10, 10, 20}, "one row"},
        {{0, 10, 5, 20}, "inside the 80 x 25 screen"},
        {{10, 0, 12, 20}, "inside the 80 x 25 screen"},
        {{20, 10, 26, 20}, "inside the 80 x 25 screen"},
        {{10, 70, 12, 81}, "inside the 80 x 25 screen"},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys("");
        // The call runs in a child process, so the abort does not end the test run; the message is
        // matched as a regular expression against what the child wrote to stderr.
        EXPECT_DEATH(drawBox(m, c.box, RAISED), c.message) << testing::PrintToString(c.box);
    }
    auto m = machineWithKeys("");
    drawBox(m, {1, 1, 25, 80}, RAISED);
    // One row and two columns is the least that is accepted. Top and bottom then share their
    // cells, and the 217 expected below shows that the bottom corner is the one left standing.
    drawBox(m, {25, 79, 25, 80}, RAISED);
    EXPECT_EQ(m.cell(WORK_PAGE, {25, 80}).ch, 217) << "the largest and the smallest boxes draw";
}

TEST(KeyLegend, AlternatesGreyAndCyanKeyBoxes) {
    auto m = machineWithKeys("");
    drawKeyLegend(m, 5, "N", "New");
    drawKeyLegend(m, 6, "L", "Load");
    // The key stands between two blanks in its coloured box, columns 62 to 64, then comes a gap,
    // and the label starts at column 66.
    EXPECT_EQ(rowText(m, WORK_PAGE, 5, 62, 7), " N  New");
    EXPECT_EQ(m.cell(WORK_PAGE, {5, 62}).attr, 0x70) << "odd row: black on light grey";
    EXPECT_EQ(m.cell(WORK_PAGE, {6, 63}).attr, 0x30) << "even row: black on cyan";
    EXPECT_EQ(m.cell(WORK_PAGE, {5, 66}).attr, 0x1F) << "label: white on blue";
}

// What a click on a legend is looked up in is what the legend draws over, cell for cell.
TEST(KeyLegend, ItsAreaIsTheCellsItDraws) {
    const struct {
        const char* key;
        const char* label;
    } cases[] = {{"N", "New"}, {"Tab", "Draw"}, {"F4", "Enter text"}, {"Esc", "Leave"}};
    for (const auto& c : cases) {
        auto m = machineWithKeys("");
        // Clearing to attribute 0 makes drawn cells recognisable, since the legend's own colours
        // are all nonzero. A cell counts as drawn by its colour, so the blanks in the key box are
        // included.
        m.setColour(0x00);
        m.clearScreen();
        drawKeyLegend(m, 9, c.key, c.label);
        const platform::ScreenRect area = keyLegendArea(9, c.key, c.label);
        for (int col = 1; col <= platform::SCREEN_COLS; ++col)
            EXPECT_EQ(area.contains({9, col}), m.cell(WORK_PAGE, {9, col}).attr != 0x00)
                << c.key << " at column " << col;
        // The label's column depends on the length of the key, so keys of one, two and three
        // characters are tried.
        EXPECT_EQ(rowText(m, WORK_PAGE, 9, keyLegendLabelColumn(c.key), std::strlen(c.label)),
                  c.label);
    }
}

// One run of the field: the keys typed, the text it opens with, its greatest length and the
// characters it takes. The set is only a view, so the characters behind it must outlive the case.
struct FieldCase {
    const char* name;
    const char* keys;
    int maximum;
    const char* initial;
    std::string_view allowed;
    std::string expected;
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class EditField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EditField, EditsAsTheKeysSay) {
    const FieldCase& c = GetParam();
    auto m = machineWithKeys(c.keys);
    // The field has no position argument: it begins wherever the cursor stands.
    m.gotoRC({13, 25});
    EXPECT_EQ(editField(m, c.maximum, c.initial, c.allowed), c.expected) << c.name;
}

// The cursor starts before the initial text, so "ab" typed into "XY" gives "abXY". A full field
// drops further characters: with room for three, "12-4" ends as "12-". Esc returns the single
// character 27 and discards what was typed, which tells it apart from an emptied field. Inside a
// paste only characters of the allowed set count, so its Enter, Esc and editing keys have no
// effect.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditField,
    ::testing::Values(
        FieldCase{"insert at the start", "ab<Enter>", 12, "XY", ANY_CHARS, "abXY"},
        FieldCase{"any set takes accents and blanks but no tab", "é <Tab><Enter>", 12, "",
                  ANY_CHARS, "\x82 "},
        FieldCase{"digits with a full field", "12-4<Enter>", 3, "", SIGNED_DIGITS, "12-"},
        FieldCase{"outside the set", "a1<Enter>", 5, "", UNSIGNED_DIGITS, "1"},
        FieldCase{"overwrite", "<Ins>ab<Enter>", 5, "xyz", ANY_CHARS, "abz"},
        FieldCase{"overwrite appends at the end", "<Ins><End>ab<Enter>", 5, "xyz", ANY_CHARS,
                  "xyzab"},
        FieldCase{"overwrite on a full field at its end", "<Ins><End>q<Enter>", 3, "xyz", ANY_CHARS,
                  "xyz"},
        FieldCase{"backspace at the start", "<Backspace><Enter>", 5, "abc", ANY_CHARS, "abc"},
        FieldCase{"backspace after moving", "<Right><Right><Backspace><Enter>", 5, "abc", ANY_CHARS,
                  "ac"},
        FieldCase{"del past the end", "<End><Del><Enter>", 5, "abc", ANY_CHARS, "abc"},
        FieldCase{"del at the cursor", "<Del><Enter>", 5, "abc", ANY_CHARS, "bc"},
        FieldCase{"right stops one past the end", "<Right><Right><Right><Right>!<Enter>", 5, "ab",
                  ANY_CHARS, "ab!"},
        FieldCase{"home", "<End><Home>!<Enter>", 5, "ab", ANY_CHARS, "!ab"},
        FieldCase{"left", "<End><Left>!<Enter>", 5, "ab", ANY_CHARS, "a!b"},
        FieldCase{"extended keys are never typed", "<F1><Up><Enter>", 5, "", ANY_CHARS, ""},
        FieldCase{"emptied field", "<Del><Del><Enter>", 5, "ab", ANY_CHARS, ""},
        FieldCase{"escape returns code 27 alone", "zz<Esc>", 5, "ab", ANY_CHARS, "\x1B"},
        FieldCase{"file names", "A\\b.~!@#$%^&{}-_ <Enter>", 20, "", FILENAME_CHARS,
                  "A\\b.~!@#$%^&{}-_"},
        FieldCase{"a longer initial text is cut", "<Enter>", 3, "abcdef", ANY_CHARS, "abc"},
        // A paste only types: the typed Enter after it is the one that answers.
        FieldCase{"a paste's Enter, Esc and Tab answer nothing",
                  "<PasteStart>EVIL.ZZT<Enter>Q<Esc>Y<Tab><PasteEnd><Enter>", 20, "",
                  FILENAME_CHARS, "EVIL.ZZTQY"},
        FieldCase{"a paste's editing keys edit nothing",
                  "<PasteStart>ab<Backspace><Left><Del><Home><Ins>c<PasteEnd><Enter>", 12, "",
                  ANY_CHARS, "abc"},
        FieldCase{"a paste types only the allowed characters", "<PasteStart>a b/1<PasteEnd><Enter>",
                  12, "", FILENAME_CHARS, "ab1"},
        FieldCase{"a paste stops at the field's length", "<PasteStart>abcdef<PasteEnd><Enter>", 4,
                  "", ANY_CHARS, "abcd"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so the rest is replaced; two
        // descriptions must not become the same name. The cast matters because isalnum is
        // undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(EditFieldScreen, ShowsTheTextPaddedAndTheCursorShapeOfTheMode) {
    auto m = machineWithKeys("a<Ins>");
    m.setColour(0x1B);
    m.gotoRC({13, 25});
    // No Enter follows, so the field is left by the exception, with its text, cursor and shape as
    // they were during editing.
    EXPECT_THROW(editField(m, 6, "xy", ANY_CHARS), platform::ProgramEnd);
    EXPECT_EQ(rowText(m, WORK_PAGE, 13, 25, 7), "axy    ");
    // Column 30 is the last of the field's six columns and lies behind the text "axy".
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 30}).attr, 0x1B) << "padding in the field's colour";
    EXPECT_EQ(m.cursorPos().col, 26);
    EXPECT_EQ(m.cursorShape(), (platform::CursorShape{0, 13})) << "overwrite: a full block";
    EXPECT_TRUE(m.cursorVisible());
}

// Here maximum limits the text and columns limits what is visible of it; the field scrolls only
// when the text may be longer than the columns.
struct ScrollingCase {
    const char* name;
    const char* keys;  // the script ends inside the field, so the screen is the field's own
    int maximum;
    int columns;
    const char* initial;
    const char* shown;  // what the field's columns show
    int cursorCol;
};

// Names the case in failure messages, as for FieldCase.
void PrintTo(const ScrollingCase& c, std::ostream* out) {
    *out << c.name;
}

class ScrollingField : public ::testing::TestWithParam<ScrollingCase> {};

// The field starts at column 25; the cell just past its columns holds a mark it must not touch.
TEST_P(ScrollingField, ShowsThePartAroundTheCursorAndNothingPastItsColumns) {
    const ScrollingCase& c = GetParam();
    auto m = machineWithKeys(c.keys);
    // The field takes up the smaller of the two widths: 20 characters in 5 columns end before
    // column 30, and so do 5 characters in 12 columns.
    const int past = 25 + std::min(c.maximum, c.columns);
    m.cell(WORK_PAGE, {13, past}) = {'#', 0x4F};
    m.gotoRC({13, 25});
    EXPECT_THROW(editScrollingField(m, c.maximum, c.columns, c.initial, ANY_CHARS),
                 platform::ProgramEnd);
    EXPECT_EQ(rowText(m, WORK_PAGE, 13, 25, static_cast<int>(std::string(c.shown).size())),
              c.shown);
    // Scrolling is judged by the text and the cursor together, as the same text can be shown with
    // the cursor in different places.
    EXPECT_EQ(m.cursorPos().col, c.cursorCol);
    EXPECT_EQ(m.cell(WORK_PAGE, {13, past}), (platform::Cell{'#', 0x4F}));
}

// A cursor behind the last character needs a column too, so End on ten letters in five columns
// shows "ghij" and a blank, with the cursor at 29. Five times Right puts the cursor on the sixth
// letter, one more than fits, so the view moves by one to "bcdef". Going back, the view stays
// until the cursor would leave it on the left.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScrollingField,
    ::testing::Values(
        ScrollingCase{"starts at the start", "", 20, 5, "abcdefghij", "abcde", 25},
        ScrollingCase{"end shows the last characters", "<End>", 20, 5, "abcdefghij", "ghij ", 29},
        ScrollingCase{"home goes back", "<End><Home>", 20, 5, "abcdefghij", "abcde", 25},
        ScrollingCase{"right scrolls one at a time", "<Right><Right><Right><Right><Right>", 20, 5,
                      "abcdefghij", "bcdef", 29},
        ScrollingCase{"left scrolls back", "<End><Left><Left><Left><Left><Left>", 20, 5,
                      "abcdefghij", "fghij", 25},
        ScrollingCase{"typing at the end", "<End>xy", 20, 5, "abcdefghij", "ijxy ", 29},
        ScrollingCase{"a full field ends on its last column", "<End>", 6, 5, "abcdef", "cdef ", 29},
        ScrollingCase{"as wide as its text: the plain field", "<End>", 5, 5, "abc", "abc  ", 28},
        ScrollingCase{"wider than its text: the plain field", "<End>", 5, 12, "abc", "abc  ", 28}),
    [](const auto& info) {
        std::string name = info.param.name;
        // The same replacement as for the EditField cases, with the same need for distinct
        // results.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The field opens with 20. Deleting both digits and typing 300 is held to the upper limit 255, and
// Esc gives 0 rather than the number it started with.
TEST(NumberField, EditsInPlaceOnTheWorkPageAndReadsEscAsZero) {
    const struct {
        const char* keys;
        int number;
    } cases[] = {{"<Del><Del>300<Enter>", 255}, {"<Enter>", 20}, {"5<Esc>", 0}};
    for (const auto& c : cases) {
        // This machine notes the displayed page at each idle, which shows what was on display
        // while the field waited for keys.
        dialog_tests::WatchedMachine m(c.keys);
        m.setColour(0x1B);
        EXPECT_EQ(editNumber(m, {11, 28}, 3, 20, UNSIGNED_DIGITS, 0, 255), c.number) << c.keys;
        for (const int page : m.displayed) EXPECT_EQ(page, WORK_PAGE) << "while it is edited";
        // The switch to the work page is temporary; a caller gets the visible page back however
        // the field was left.
        EXPECT_EQ(m.displayedPage(), platform::VISIBLE_PAGE) << "the visible page back";
        EXPECT_EQ(m.cell(WORK_PAGE, {11, 28}).attr, 0x1B);
    }
}

// Leaving puts the cursor back at the start of the field, not behind the typed text, so a caller
// that draws next does so from a known place.
TEST(EditFieldScreen, HidesTheCursorAtTheFieldStartOnLeaving) {
    auto m = machineWithKeys("ab<Enter>");
    m.gotoRC({5, 10});
    editField(m, 4, "", ANY_CHARS);
    EXPECT_FALSE(m.cursorVisible());
    EXPECT_EQ(m.cursorPos().row, 5);
    EXPECT_EQ(m.cursorPos().col, 10);
    EXPECT_EQ(m.cursorShape(), (platform::CursorShape{12, 13})) << "insert: a low underline";
}

// Words are read low byte first and signed: 01 FF is 0xFF01, or 65281 - 65536 = -255. Past the end
// each byte reads as 26, the old DOS end-of-file mark, instead of failing, so a caller has to
// compare the position with the length to notice.
TEST(ByteReaderTest, YieldsTwentySixPastTheEnd) {
    ByteReader reader(std::string("\x01\xFF", 2));
    EXPECT_EQ(reader.readWord(), -255);
    EXPECT_EQ(reader.readByte(), 26);
    EXPECT_EQ(reader.position(), 3u) << "the position moves on past the end";
    ByteReader shortFile(std::string("ab"));
    // A block that is too short is filled up to the requested length with the same byte.
    EXPECT_EQ(shortFile.readBytes(4), std::string("ab\x1A\x1A"));
}

}  // namespace
