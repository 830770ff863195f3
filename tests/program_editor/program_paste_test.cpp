// Pastes into the program editor: lines go in as an import puts them, never through word wrap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "support/printers.h"

namespace {

using namespace program_editor_test;
using testing::HasSubstr;

// With " bbbb" added this is a full line of 42 characters, so pasting into it would wrap.
const std::string A37 = std::string(37, 'a');

// Puts the keys between the paste markers, so the editor takes them as one paste and not as typed
// keys; an <Enter> inside is a line end of the pasted text.
std::string pasted(const std::string& keys) {
    return "<PasteStart>" + keys + "<PasteEnd>";
}

// The program's lines after the 33 bytes of the record, each without its line end.
std::vector<std::string> linesOf(const world::StatRecord& record) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : record.substr(33)) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Text after the last line end counts as a line, but a final line end does not add an empty
    // one.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

struct PasteCase {
    const char* name;
    std::string program;
    std::string keys;
    std::string edited;  // the program after the keys and Esc
};

void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.name;
}

// Holds no state of its own; the cases differ in their parameter alone.
class Pastes : public testing::TestWithParam<PasteCase> {};

// Esc comes after the paste has ended, so it closes the editor and is not dropped as part of the
// pasted text.
TEST_P(Pastes, GiveTheProgram) {
    const PasteCase& c = GetParam();
    const EditorRun run = runEditor(recordWith(c.program), c.keys + "<Esc>");
    ASSERT_TRUE(run.closed);
    EXPECT_EQ(run.record, recordWith(c.edited))
        << testing::PrintToString(run.record.substr(33)) << " instead of "
        << testing::PrintToString(c.edited);
}

// A paste with a line end goes in as whole lines above the cursor's line, which is never split,
// and the cursor moves to column one. Without a line end it is typed at the cursor if it fits;
// three characters more on a line of 42 do not, so they become a line of their own. 43 characters
// become one line cut to 42, with the program's empty line below. In the last row nothing usable
// remains of the paste, and the missing final line end shows that it did not count as an edit.
const PasteCase PASTE_CASES[] = {
    {"LinesGoInAboveTheCursorLine", "a\rhead tail\rz\r",
     "<Down><Right><Right><Right><Right><Right>" + pasted("one<Enter>two<Enter>"),
     "a\rone\rtwo\rhead tail\rz\r"},
    {"ALastLineWithoutALineEndIsALineToo", "a\rb\r", "<Down>" + pasted("one<Enter>two"),
     "a\rone\rtwo\rb\r"},
    {"EmptyLinesOfAPasteAreKept", "b\r", pasted("x<Enter><Enter>y<Enter>"), "x\r\ry\rb\r"},
    {"PastedLinesAreCutTo42Characters", "b\r", pasted(std::string(50, 'p') + "<Enter>"),
     std::string(42, 'p') + "\rb\r"},
    {"IntoAnEmptyProgramTheEmptyLineStaysBelow", "", pasted("#end<Enter>:touch"),
     "#end\r:touch\r\r"},
    {"TypingGoesOnAtTheCursorLineInColumnOne", "ab\r", "<End>" + pasted("x<Enter>") + "e",
     "x\reab\r"},
    {"AShortPasteIsTypedAtTheCursor", "abef\r", "<Right><Right>" + pasted("cd") + "!", "abcd!ef\r"},
    {"AShortPasteOverwritesInOverwriteMode", "abcdef\r", "<Ins><Right>" + pasted("XY"), "aXYdef\r"},
    {"APasteThatWouldWrapGoesInAsALine", A37 + " bbbb\r", "<Right>" + pasted("xyz"),
     "xyz\r" + A37 + " bbbb\r"},
    {"APasteLongerThanALineGoesInAsALine", "", pasted(std::string(43, 'p')),
     std::string(42, 'p') + "\r\r"},
    {"TabsEscAndOtherKeysOfAPasteAreDropped", "",
     pasted("a<Tab>b<Esc><Left><Backspace><Del><F2>c<Ctrl+Y>"), "abc\r"},
    {"APasteChangesNothingWhileABlockIsMarked", "abc\r", "<F7>" + pasted("x<Enter>y"), "abc\r"},
    {"APasteOfNoTextChangesNothing", "abc", pasted("<Tab>"), "abc"},
};

INSTANTIATE_TEST_SUITE_P(ProgramEditor, Pastes, testing::ValuesIn(PASTE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// 250 lines of 40 characters: 10,250 pasted characters.
std::vector<std::string> longPaste() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 250; ++i) {
        // The text takes at most 14 characters and is padded with dashes to 40, below the cut at
        // 42, so the lines must arrive whole.
        std::string line = "#say line " + std::to_string(i) + " ";
        line.resize(40, '-');
        lines.push_back(line);
    }
    return lines;
}

TEST(ProgramEditorPaste, ALongPasteGoesInLineByLineAndTheTextAfterTheCursorStays) {
    const std::vector<std::string> paste = longPaste();
    std::string keys;
    for (const std::string& line : paste) keys += line + "<Enter>";
    // The cursor stands between "head" and "tail"; X is typed after the paste.
    const EditorRun run =
        runEditor(recordWith("first\rhead tail\rlast\r"),
                  "<Down><Right><Right><Right><Right><Right>" + pasted(keys) + "X<Esc>");
    ASSERT_TRUE(run.closed);
    std::vector<std::string> expected{"first"};
    expected.insert(expected.end(), paste.begin(), paste.end());
    // X stands before "head tail" and not between the words: the line moved down whole and the
    // cursor went to its first column.
    expected.insert(expected.end(), {"Xhead tail", "last"});
    EXPECT_EQ(linesOf(run.record), expected);
}

TEST(ProgramEditorPaste, ALongPasteWithoutLineEndsIsOneLineAndMovesNothing) {
    const EditorRun run =
        runEditor(recordWith("head tail\r"), "<Right><Right><Right><Right><Right>" +
                                                 pasted(std::string(10000, 'w')) + "<Esc>");
    ASSERT_TRUE(run.closed);
    // Of the 10,000 characters 42 remain; the rest is cut off and does not flow into further
    // lines.
    EXPECT_EQ(linesOf(run.record), (std::vector<std::string>{std::string(42, 'w'), "head tail"}));
}

TEST(ProgramEditorPaste, TheLineLimitStopsAPasteWithOneMessageKeepingTheLinesBeforeIt) {
    std::string keys;
    for (int i = 1; i <= 50; ++i) keys += "p" + std::to_string(i) + "<Enter>";
    // 1000 lines leave room for 24 of the 50 pasted ones, so p25 is the first to be refused.
    const EditorRun message = runEditor(recordWith(numberedLines(1000)), pasted(keys));
    ASSERT_FALSE(message.closed);
    EXPECT_EQ(rowText(message.screen, 12, 28, 6), "ERROR:");

    // One typed key takes the one message; Esc then closes the editor.
    const EditorRun run = runEditor(recordWith(numberedLines(1000)), pasted(keys) + "z<Esc>");
    ASSERT_TRUE(run.closed);
    std::string expected;
    for (int i = 1; i <= 24; ++i) expected += "p" + std::to_string(i) + "\r";
    EXPECT_EQ(run.record, recordWith(expected + numberedLines(1000)));
}

TEST(ProgramEditorPaste, APasteTooLongForItsBoardIsRefusedOnClosingAsAnImportIs) {
    const world::StatRecord record = recordWith("a\r");
    const std::string paste = pasted("#say one<Enter>#say two<Enter>");
    // The last argument limits the size of the record. The two pasted lines need 9 bytes each, 18
    // in all, where there is room for 10 more.
    const EditorRun refused = runEditor(record, paste + "<Esc>", record.size() + 10);
    ASSERT_FALSE(refused.closed);
    EXPECT_THAT(rowText(refused.screen, 11, 1, 80), HasSubstr("too long for its board"));

    // The message's key, then Esc again: the old program is kept.
    const EditorRun kept = runEditor(record, paste + "<Esc><Space><Esc>", record.size() + 10);
    ASSERT_TRUE(kept.closed);
    EXPECT_EQ(kept.record, record);
}

TEST(ProgramEditorPaste, APasteNeverAnswersTheLineLimitBox) {
    // The paste's line meets the full line list; the box waits for a typed key.
    const EditorRun run = runEditor(recordWith(numberedLines(1024)), pasted("<Enter>ab"));
    ASSERT_FALSE(run.closed);
    // If the letters after the line end had counted as keys, a would have taken the message and
    // the box would be gone.
    EXPECT_EQ(rowText(run.screen, 12, 28, 6), "ERROR:");
}

}  // namespace
