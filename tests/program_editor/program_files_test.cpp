// Import and export of program text, and what the editor says when a file fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor_fixture.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/key_script.h"
#include "program_editor/program_editor.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/snapshot_diff.h"

namespace {

using namespace program_editor_test;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The rows of a shown message box, joined.
std::string screenText(const platform::Page& page) {
    std::string text;
    // The newline after each row keeps a search from matching text that runs from the end of one
    // row into the next.
    for (int row = 1; row <= 25; ++row) text += rowText(page, row, 1, 80) + "\n";
    return text;
}

TEST(ProgramImport, PutsTheFileLinesAboveTheCursorLine) {
    TempDir dir;
    writeFile("LINES.TXT", "one\r\ntwo\r\nthree\r\n");
    // End moves the cursor off column 1 first, so the column check below proves that the import
    // resets it. Enter in the selector takes the one file there is.
    const std::string keys = "<Down><End><F2><Enter>";
    const EditorRun shown = runEditor(recordWith("L1\rL2\rL3\rL4\r"), keys);
    EXPECT_THAT(statusRow(shown.screen), StartsWith("Line: 5/7"));
    EXPECT_EQ(rowText(shown.screen, 13, 10, 3), "L2 ");
    EXPECT_EQ(shownCursorColumn(shown.screen), 1);

    const EditorRun closed = runEditor(recordWith("L1\rL2\rL3\rL4\r"), keys + "<Esc>");
    ASSERT_TRUE(closed.closed);
    EXPECT_EQ(closed.record, recordWith("L1\rone\rtwo\rthree\rL2\rL3\rL4\r"));
}

// A 13 10 pair ends one line, while either byte alone ends one too; two pairs in a row therefore
// give two empty lines, not four. Lines are cut to 42 characters without an overflow line. Bytes
// 26 and 0 are ordinary text and do not end the file, and the explicit lengths 6 and 5 keep the
// zero byte in the strings. An empty file adds no line.
TEST(ProgramImport, ReadsEveryLineEndAndCutsLongLines) {
    const struct {
        const char* name;
        std::string file;
        std::string imported;
    } cases[] = {
        {"line ends 13 10", "a\r\nb\r\n", "a\rb\r"},
        {"no final line end", "a\r\nb", "a\rb\r"},
        {"empty lines", "\r\n\r\na\r\n", "\r\ra\r"},
        {"line feeds alone", "a\nb\n", "a\rb\r"},
        {"returns alone", "a\rb\r", "a\rb\r"},
        {"a long line", std::string(50, 'q') + "\r\n", std::string(42, 'q') + "\r"},
        {"bytes 26 and 0", std::string("a\x1A\0b\r\n", 6), std::string("a\x1A\0b\r", 5)},
        {"an empty file", "", ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile("IN.TXT", c.file);
        // The program's own line "end" marks where the import stops: whatever the file gave must
        // stand before it.
        const EditorRun run = runEditor(recordWith("end\r"), "<F2><Enter><Esc>");
        ASSERT_TRUE(run.closed) << c.name;
        EXPECT_EQ(run.record, recordWith(c.imported + "end\r")) << c.name;
    }
}

TEST(ProgramImport, StopsAtTheLineLimitKeepingWhatItRead) {
    TempDir dir;
    writeFile("IN.TXT", "x\r\ny\r\nz\r\n");
    // With 1023 lines there is room for x alone; y meets the limit and brings up the message.
    const EditorRun message = runEditor(recordWith(numberedLines(1023)), "<F2><Enter>");
    EXPECT_THAT(screenText(message.screen), HasSubstr("Maximum number of 1024 lines reached..."));

    // The first Esc takes the message and the second closes the editor. The line read before the
    // limit stays in, and y and z are left out.
    const EditorRun closed = runEditor(recordWith(numberedLines(1023)), "<F2><Enter><Esc><Esc>");
    ASSERT_TRUE(closed.closed);
    EXPECT_EQ(closed.record, recordWith("x\r" + numberedLines(1023)));
}

TEST(ProgramImport, ACancelledSelectorReadsNothing) {
    TempDir dir;
    writeFile("IN.TXT", "x\r\n");
    // The d lands after the c, which shows that cancelling also leaves the cursor's column as it
    // was.
    const EditorRun run = runEditor(recordWith("abc\r"), "<End><F2><Esc>d<Esc>");
    ASSERT_TRUE(run.closed);
    EXPECT_EQ(run.record, recordWith("abcd\r"));
}

// A machine on which the chosen file disappears while the file selector is open.
platform::HeadlessOptions optionsWith(std::string_view keys) {
    // Built in a function because the base class needs the finished options in the constructor's
    // initializer list, before the derived object has a body to run.
    platform::HeadlessOptions options;
    options.script = platform::parseKeyScript(keys);
    return options;
}

// Hooks into the idle call, which comes while the editor waits, and recognizes the selector by its
// title on the visible page. By then the name is already listed, so Enter still picks it and the
// read fails.
class VanishingFileMachine : public platform::HeadlessMachine {
public:
    VanishingFileMachine(std::string_view keys, std::string file)
        : HeadlessMachine(optionsWith(keys)), file_(std::move(file)) {}
    void idle() override {
        // This may hold on several idle calls in a row; removing a file that is already gone just
        // returns false, so repeating it does no harm.
        if (rowText(page(platform::VISIBLE_PAGE), 4, 24, 14) == "Select a file:")
            std::filesystem::remove(file_);
        HeadlessMachine::idle();
    }

private:
    std::string file_;
};

// Calls editProgram directly, because the run needs its own kind of machine. The first script ends
// with the message open, so ProgramEnd is thrown and the page can be examined afterwards. The
// second one takes the message with Space, types d and closes normally.
TEST(ProgramImport, AFileThatCannotBeReadSaysSoAndChangesNothing) {
    TempDir dir;
    writeFile("GONE.TXT", "x\r\n");
    const world::StatRecord record = recordWith("abc\r");
    {
        VanishingFileMachine m("<End><F2><Enter>", "GONE.TXT");
        world::StatRecord edited = record;
        EXPECT_THROW(program_editor::editProgram(m, edited), platform::ProgramEnd);
        EXPECT_THAT(screenText(m.page(platform::VISIBLE_PAGE)),
                    HasSubstr("Could not read GONE.TXT"));
    }
    // The first machine deleted the file, so it has to be written again for the selector to offer
    // it.
    writeFile("GONE.TXT", "x\r\n");
    VanishingFileMachine m("<End><F2><Enter><Space>d<Esc>", "GONE.TXT");
    world::StatRecord edited = record;
    program_editor::editProgram(m, edited);
    EXPECT_EQ(edited, recordWith("abcd\r"));  // the cursor column was kept too
}

TEST(ProgramExport, WritesTheProgramOrTheBlockAsTextLines) {
    const struct {
        const char* name;
        std::string keys;
        std::string file;  // nullptr-like empty: no file written
        const char* fileName;
    } cases[] = {
        {"the program", "<F3><Enter>", "one\r\ntwo\r\n\r\nfour\r\n", "EXPORT.TXT"},
        {"the block", "<Down><F7><Down><F8><F10><Enter>", "two\r\n\r\n", "EXPORT.TXT"},
        {"a one-line block", "<F8><F10><Enter>", "one\r\n", "EXPORT.TXT"},
        {"a typed name", "<F3><Del><Del><Del><Del><Del><Del><Del><Del><Del><Del>OUT.TXT<Enter>",
         "one\r\ntwo\r\n\r\nfour\r\n", "OUT.TXT"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, as an EXPORT.TXT left by the case before would bring up the
        // question about replacing it.
        TempDir dir;
        const world::StatRecord record = recordWith("one\rtwo\r\rfour\r");
        const EditorRun run = runEditor(record, c.keys + "<Esc>");
        ASSERT_TRUE(run.closed) << c.name;
        // Exporting must not count as an edit or change the program in any way.
        EXPECT_EQ(run.record, record) << c.name;
        EXPECT_EQ(readFile(c.fileName), c.file) << c.name;
    }
}

// The lines past the 1024 the editor holds are part of the program: F3 writes them too, the
// last one given its line end, and the program stays as it was.
TEST(ProgramExport, WritesTheLinesKeptPastTheLineLimitWithTheProgram) {
    TempDir dir;
    // 1026 numbered lines and one without an end make 1027, so the last three lie past the limit.
    const world::StatRecord record = recordWith(numberedLines(1026) + "no line end");
    const EditorRun run = runEditor(record, "<F3><Enter><Esc>");
    ASSERT_TRUE(run.closed);
    EXPECT_EQ(run.record, record);
    std::string expected;
    for (int i = 1; i <= 1026; ++i) expected += "line " + std::to_string(i) + "\r\n";
    expected += "no line end\r\n";
    EXPECT_TRUE(testing_support::sameBytes(expected, readFile("EXPORT.TXT")));
}

// A file the export did not write itself is replaced only after a Y; N goes back to the name.
TEST(ProgramExport, ReplacesAFileItDidNotWriteOnlyWhenTheUserSaysSo) {
    // Longer than the new text of 5 bytes, so a write that failed to shorten the file would leave
    // some of the o characters behind.
    const std::string old(100, 'o');
    const struct {
        const char* keys;
        std::string file;
    } cases[] = {
        {"<F3><Enter>y", "new\r\n"},
        {"<F3><Enter>n<Esc>", old},
        {"<F3><Enter>n<Enter>y", "new\r\n"},
        {"<F3><Enter><Esc><Esc>", old},  // Esc answers N, and then leaves the field
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile("EXPORT.TXT", old);
        const EditorRun run = runEditor(recordWith("new\r"), std::string(c.keys) + "<Esc>");
        EXPECT_TRUE(run.closed) << c.keys;
        EXPECT_EQ(readFile("EXPORT.TXT"), c.file) << c.keys;
    }
}

TEST(ProgramExport, AsksWithTheNameAndGoesBackToItsFieldOnN) {
    TempDir dir;
    writeFile("EXPORT.TXT", "a user's notes");
    const EditorRun asked = runEditor(recordWith("new\r"), "<F3><Enter>");
    EXPECT_THAT(screenText(asked.screen), HasSubstr("EXPORT.TXT exists. Replace it? (Y/N)"));
    // The question must be gone and the name field back, since N refuses the file and not the
    // export.
    const EditorRun refused = runEditor(recordWith("new\r"), "<F3><Enter>n");
    EXPECT_THAT(screenText(refused.screen), HasSubstr("Type filename:"));
    EXPECT_THAT(screenText(refused.screen), Not(HasSubstr("Replace it?")));
    EXPECT_EQ(readFile("EXPORT.TXT"), "a user's notes");
}

TEST(ProgramExport, ReplacesWhatItWroteItselfWithoutAsking) {
    TempDir dir;
    // Both exports happen in one editor session. If the second one asked, the Esc would answer N
    // and the file would still hold "new".
    runEditor(recordWith("new\r"), "<F3><Enter>x<F3><Enter><Esc>");
    EXPECT_EQ(readFile("EXPORT.TXT"), "xnew\r\n");
}

TEST(ProgramExport, WritesNothingWhenCancelledOrWithoutABlock) {
    const char* const keys[] = {
        "<F3><Esc>",
        "<F3><Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Enter>",  // an emptied name
        "<F10>",
    };
    for (const char* k : keys) {
        TempDir dir;
        // The x tests where the keys go afterwards: it reaches the program only if no field or
        // message is still open.
        const EditorRun run = runEditor(recordWith("one\r"), std::string(k) + "x<Esc>");
        ASSERT_TRUE(run.closed) << k;
        EXPECT_EQ(run.record, recordWith("xone\r")) << k;
        // Looks at the folder and not at one name, so an empty file under any name would fail the
        // case too.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << k;
    }
}

TEST(ProgramExport, AFileThatCannotBeWrittenSaysSo) {
    TempDir dir;
    std::filesystem::create_directory("SUB");
    const struct {
        const char* name;
        // SUB exists as a folder, so the replace question comes first and needs a y before the
        // write can fail. NO\X.TXT lies in a folder that the test never creates, and no question
        // comes up.
        const char* answer;  // to the question a folder at the name asks first
    } cases[] = {{"NO\\X.TXT", ""}, {"SUB", "y"}};
    for (const auto& [name, answer] : cases) {
        // Ten Dels clear the suggested EXPORT.TXT before the case's own name is typed.
        std::string keys = "<F3><Del><Del><Del><Del><Del><Del><Del><Del><Del><Del>";
        for (const char* c = name; *c; ++c)
            keys += *c == '\\' ? std::string("\\") : std::string(1, *c);
        keys += std::string("<Enter>") + answer;
        const EditorRun message = runEditor(recordWith("one\r"), keys);
        EXPECT_THAT(screenText(message.screen), HasSubstr("Could not write " + std::string(name)))
            << name;
        // Space takes the message and one Esc closes the editor, so a failed write does not lead
        // back to the name field.
        const EditorRun closed = runEditor(recordWith("one\r"), keys + "<Space><Esc>");
        ASSERT_TRUE(closed.closed) << name;
        EXPECT_EQ(closed.record, recordWith("one\r")) << name;
    }
    // The y was an agreement to replace, yet the folder must neither be removed nor get a file
    // inside.
    EXPECT_TRUE(std::filesystem::is_directory("SUB"));
    EXPECT_TRUE(std::filesystem::is_empty("SUB"));
}

}  // namespace
