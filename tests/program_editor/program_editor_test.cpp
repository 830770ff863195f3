/*
 * Plays scripted keys into the program editor and checks either the stat record it hands back or
 * the screen it leaves behind. Single edits go through one parameterized test: a table row gives
 * the program, the keys and the program expected after Esc, and the test adds the Esc itself. The
 * plain tests below it cover what such a row cannot express: the status row, the byte count,
 * records without a program of their own, and the limit of 1024 lines. A script that stops before
 * Esc leaves the editor open, so its screen can be read; a second run of the same keys with Esc
 * added then gives the record.
 */
#include "program_editor/program_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "support/printers.h"
#include "support/world_builder.h"

namespace {

using namespace program_editor_test;
using platform::Cell;
using testing::StartsWith;

// 37 characters plus a blank and a four-letter word make exactly 42, a full line, so one more
// character forces the wrap. Both strings must stay above EDITING_CASES, whose rows are built from
// them during static initialization in order of definition.
const std::string A37 = std::string(37, 'a');
// A full line without a blank: there is no word to carry, so the wrap has to start a new line with
// the typed character alone.
const std::string X42 = std::string(42, 'x');

struct KeysCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    std::string program;
    std::string keys;
    std::string edited;  // the program after the keys and Esc
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing case
// would be shown as a dump of the struct's bytes.
void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << c.name;
}

class EditingKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(EditingKeys, GiveTheProgram) {
    const KeysCase& c = GetParam();
    // Esc is added here, so a row's keys must leave the editor in a state where one Esc closes it.
    const EditorRun run = runEditor(recordWith(c.program), c.keys + "<Esc>");
    ASSERT_TRUE(run.closed);
    // The records are compared whole, header included, but the message prints from byte 33 on,
    // where the program text starts.
    EXPECT_EQ(run.record, recordWith(c.edited))
        << testing::PrintToString(run.record.substr(33)) << " instead of "
        << testing::PrintToString(c.edited);
}

// Joined lines are cut at 42: 30 and 20 characters keep 12 of the second. F4 steps through the
// wrap settings: one press turns wrapping off, two set column 1. F6 opens a character chooser that
// starts at code 0; thirteen Rights reach 13, and six Lefts from 0 reach 26, as the row wraps at
// 32. Both of these codes go in as x, while 8 and the letter A go in as they are. Code 13 cannot
// be text here because it ends a line in the stored program.
const KeysCase EDITING_CASES[] = {
    {"TypingOnAnEmptyProgram", "", "abc", "abc\r"},
    {"TypingInsertsAtTheCursor", "ad\r", "<Right>bc", "abcd\r"},
    {"WrapCarriesTheLastWord", A37 + " bbbb\r", "<End>x", A37 + "\rbbbbx\r"},
    {"WrapFromTheMiddleOfTheLineStillCarriesTheLastWord", A37 + " bbbb\r", "<Right>x",
     A37 + "\rbbbbx\r"},
    {"AFullLineWithoutBlanksStartsANewLine", X42 + "\r", "<End>y", X42 + "\ry\r"},
    {"NoWrapAtAFullLineOpensALineBelow", X42 + "\rnext\r", "<F4><End>z", X42 + "\rz\rnext\r"},
    {"NoWrapAtAFullLineOpensALineBelowAlsoInOverwrite", X42 + "\r", "<F4><Ins><Home>Z",
     X42 + "\rZ\r"},
    {"OverwriteReplacesInTheMiddle", "abcdef\r", "<Ins><Right>XY", "aXYdef\r"},
    {"OverwriteInTheMiddleOfAFullLineDoesNotWrap", A37 + " bbbb\r", "<Ins>Q",
     "Q" + A37.substr(1) + " bbbb\r"},
    {"OverwriteAtTheEndAppends", "abc\r", "<Ins><End>d", "abcd\r"},
    {"OverwriteAtTheEndOfAFullLineWraps", A37 + " bbbb\r", "<Ins><End>x", A37 + "\rbbbbx\r"},
    {"WrapColumnOnePutsEachCharacterOnALine", "", "<F4><F4>abc", "a\rb\rc\r"},
    {"ACarriedWordLongerThanTheWrapColumnDropsTheCharacter", "x abcd\r", "<F4><F4><F4><F4><End>z",
     "x\rabcd\r"},
    {"TheNextCharacterWrapsAgain", "x abcd\r", "<F4><F4><F4><F4><End>zw", "x\rabcd\rw\r"},
    {"EnterSplitsAtTheCursor", "abcdef\r", "<Right><Right><Enter>", "ab\rcdef\r"},
    {"EnterAtTheEndOpensAnEmptyLine", "ab\r", "<End><Enter>", "ab\r\r"},
    {"BackspaceRemovesBeforeTheCursor", "abc\r", "<End><Backspace>", "ab\r"},
    {"BackspaceAtColumnOneJoinsAndCuts", std::string(30, 'a') + "\r" + std::string(20, 'b') + "\r",
     "<Down><Backspace>", std::string(30, 'a') + std::string(12, 'b') + "\r"},
    {"BackspaceAtTheStartOfLineOneDoesNothing", "abc\rdef\r", "<Backspace>x", "xabc\rdef\r"},
    {"DelRemovesAtTheCursor", "abc\r", "<Del>", "bc\r"},
    {"DelPastTheEndJoinsAndCuts", std::string(30, 'a') + "\r" + std::string(20, 'b') + "\rc\r",
     "<End><Del>", std::string(30, 'a') + std::string(12, 'b') + "\rc\r"},
    {"DelAtTheEndOfTheLastLineDoesNothing", "a\rbc\r", "<Down><End><Del>x", "a\rbcx\r"},
    {"CtrlYRemovesTheLine", "a\rb\rc\r", "<Down><Ctrl+Y>", "a\rc\r"},
    {"CtrlYOnTheLastLineMovesUp", "ab\rcd\r", "<Down><End><Ctrl+Y>x", "xab\r"},
    {"CtrlYOnASingleLineDoesNothing", "abc\r", "<Ctrl+Y><End>d", "abcd\r"},
    {"F6WithEscTypesCharacterZero", "", "<F6><Esc>", std::string(1, '\0') + "\r"},
    {"F6ReplacesCode13", "",
     "<F6><Right><Right><Right><Right><Right><Right><Right><Right><Right>"
     "<Right><Right><Right><Right><Enter>",
     "x\r"},
    {"F6ReplacesCode26", "", "<F6><Left><Left><Left><Left><Left><Left><Enter>", "x\r"},
    {"F6TypesAnyOtherCode", "",
     "<F6><Right><Right><Right><Right><Right><Right><Right><Right>"
     "<Enter><F6>A<Enter>",
     "\bA\r"},
    {"ABlockDisablesTheEditingKeys", "abc\rdef\r",
     "<F7>xyz<Enter><Backspace><Del><Ctrl+Y><F6><Byte:200>", "abc\rdef\r"},
    {"UnmarkingEnablesThemAgain", "abc\r", "<F7>x<F9>q", "qabc\r"},
    {"OtherControlKeysDoNothing", "abc\r", "<Tab><Ctrl+A><Ctrl+Z><Byte:1>", "abc\r"},
    {"HomeTwiceGoesToTheFirstLine", "abc\rdef\rghi\r", "<Down><Down><End><Home><Home>Z",
     "Zabc\rdef\rghi\r"},
    {"EndTwiceGoesToTheEndOfTheLastLine", "abc\rdef\rghi\r", "<End><End>Z", "abc\rdef\rghiZ\r"},
    {"TheCursorColumnIsKeptWithinTheLine", "abcdef\rab\r", "<End><Down>Z", "abcdef\rabZ\r"},
    {"CharactersAbove127AreTyped", "", "<Byte:219><Byte:255>", "\xDB\xFF\r"},
};

INSTANTIATE_TEST_SUITE_P(ProgramEditor, EditingKeys, testing::ValuesIn(EDITING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramEditor, OpensAStatWithoutAProgramAsOneEmptyLineAndClosesItWithout) {
    const world::StatRecord noProgram = recordWith("");
    const EditorRun shown = runEditor(noProgram, "");
    EXPECT_THAT(statusRow(shown.screen), StartsWith("Line: 1/1"));
    EXPECT_EQ(rowText(shown.screen, 22, 46, 8), "Bytes: 0");

    const EditorRun closed = runEditor(noProgram, "<Esc>");
    ASSERT_TRUE(closed.closed);
    EXPECT_EQ(closed.record, noProgram);
}

// A program without a final line end keeps that form until something is edited; the first change
// gives the last line its end. A single empty line is stored as no program at all. The length of
// -3 marks a record bound to another stat, and it survives moving about and F5 but gives way to a
// program of its own once a character is typed. The row with a zero byte passes its length of 6,
// as the string would otherwise end at that zero.
TEST(ProgramEditor, ProgramsCloseByteForByte) {
    const struct {
        const char* name;
        world::StatRecord record;
        std::string keys;
        world::StatRecord closed;
    } cases[] = {
        {"two lines", recordWith("A\rB\r"), "<Esc>", recordWith("A\rB\r")},
        {"no final line end, untouched", recordWith("A\rB"), "<Down><End><Esc>",
         recordWith("A\rB")},
        {"no final line end, edited", recordWith("A\rB"), "<Down><End>C<Esc>",
         recordWith("A\rBC\r")},
        {"one empty line", recordWith("\r"), "<Esc>", recordWith("")},
        {"emptied", recordWith("ab\r"), "<End><Backspace><Backspace><Esc>", recordWith("")},
        {"bound to another stat's program", testing_support::statRecord(5, 5, "", -3),
         "<Down><Right><F5><Esc>", testing_support::statRecord(5, 5, "", -3)},
        {"bound, then given its own", testing_support::statRecord(5, 5, "", -3), "x<Esc>",
         recordWith("x\r")},
        {"bytes of every value", recordWith(std::string("\0\x1A\x7F\xFF\n\r", 6)), "<Esc>",
         recordWith(std::string("\0\x1A\x7F\xFF\n\r", 6))},
    };
    for (const auto& c : cases) {
        const EditorRun run = runEditor(c.record, c.keys);
        ASSERT_TRUE(run.closed) << c.name;
        EXPECT_EQ(run.record, c.closed) << c.name;
    }
}

// The count is right-aligned and ends in column 53, so a longer number starts further left. Typing
// C into "A\rB" gives 5, not 4, because the edit also adds the missing final line end. For 1000
// numbered lines the count is 6 bytes for "line " and the line end, 6000 in total, plus 2893
// digits.
TEST(ProgramEditor, ShowsTheBytesOfTheProgram) {
    EXPECT_EQ(rowText(runEditor(recordWith("A\rB\r"), "").screen, 22, 46, 8), "Bytes: 4");
    EXPECT_EQ(rowText(runEditor(recordWith("A\rB"), "").screen, 22, 46, 8), "Bytes: 3");
    EXPECT_EQ(rowText(runEditor(recordWith("A\rB"), "<Down><End>C").screen, 22, 44, 10),
              "  Bytes: 5");
    EXPECT_EQ(rowText(runEditor(recordWith(numberedLines(1000)), "").screen, 22, 43, 11),
              "Bytes: 8893");
}

TEST(ProgramEditor, AProgramPastTheLineLimitOpensWithItsFirstLinesAndKeepsTheRest) {
    const world::StatRecord record = recordWith(numberedLines(1030));
    // The second End goes to the last line the editor holds, which is 1024 and not 1030.
    const EditorRun untouched = runEditor(record, "<End><End><Esc>");
    ASSERT_TRUE(untouched.closed);
    EXPECT_EQ(untouched.record, record);

    const EditorRun shown = runEditor(record, "<End><End>");
    EXPECT_THAT(statusRow(shown.screen), StartsWith("Line: 1024/1024"));
    EXPECT_EQ(rowText(shown.screen, 13, 10, 9), "line 1024");

    const EditorRun edited = runEditor(record, "X<Esc>");
    ASSERT_TRUE(edited.closed);
    EXPECT_EQ(edited.record, recordWith("X" + numberedLines(1030)));
}

TEST(ProgramEditor, TheLineLimitSaysSoAndAddsNothing) {
    const std::string full = numberedLines(1024);
    // 1023 numbered lines and one full line make 1024, so typing at its end needs a line that is
    // no longer available, with wrapping on or off.
    const std::string fullLastLine = numberedLines(1023) + X42 + "\r";
    const struct {
        const char* name;
        std::string program;
        std::string keys;
    } cases[] = {
        {"Enter", full, "<Enter>"},
        {"typing that wraps", fullLastLine, "<End><End>y"},
        {"typing at a full line without wrap", fullLastLine, "<F4><End><End>y"},
    };
    for (const auto& c : cases) {
        const EditorRun message = runEditor(recordWith(c.program), c.keys);
        // The script ends while the message waits for a key, which is why the editor counts as not
        // closed.
        ASSERT_FALSE(message.closed) << c.name;
        EXPECT_EQ(rowText(message.screen, 12, 28, 6), "ERROR:") << c.name;
        EXPECT_EQ(rowText(message.screen, 13, 12, 39), "Maximum number of 1024 lines reached...")
            << c.name;
        EXPECT_EQ(rowText(message.screen, 14, 10, 43),
                  "Contact Tarn if you really need more lines.")
            << c.name;
        EXPECT_EQ(cellAt(message.screen, 12, 28), (Cell{'E', 0x4C})) << c.name;
        EXPECT_EQ(cellAt(message.screen, 13, 12), (Cell{'M', 0x4E})) << c.name;
        EXPECT_EQ(cellAt(message.screen, 14, 10), (Cell{'C', 0x4C})) << c.name;
        // The box reaches from row 11, column 7 to row 15, column 54. Its top left corner has the
        // attribute 0x4C, while the other two corners checked have darker ones.
        EXPECT_EQ(cellAt(message.screen, 11, 7), (Cell{218, 0x4C})) << c.name;
        EXPECT_EQ(cellAt(message.screen, 11, 54), (Cell{191, 0x46})) << c.name;
        EXPECT_EQ(cellAt(message.screen, 15, 54), (Cell{217, 0x40})) << c.name;

        // The key that closes the message is consumed: Esc then closes the editor.
        const EditorRun after = runEditor(recordWith(c.program), c.keys + "<Esc><Esc>");
        ASSERT_TRUE(after.closed) << c.name;
        // The refused key leaves no trace: neither a split line nor the typed y is in the record.
        EXPECT_EQ(after.record, recordWith(c.program)) << c.name;
    }
}

}  // namespace
