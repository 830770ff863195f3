// The yes-or-no box grown for longer questions, and the question asked before a file that a
// run did not write is replaced.
#include "dialogs/question_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/file_name_prompt.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

using namespace dialogs;
using platform::Cell;
using platform::VISIBLE_PAGE;
using platform::WORK_PAGE;
using testing::ElementsAre;
using testing::SizeIs;
using testing_support::machineWithKeys;
using testing_support::rowText;
using testing_support::TempDir;
using testing_support::writeFile;

// Positions count from 1, as on the screen: (13, 13) is index 12 * 80 + 12 = 972.
Cell shownCell(const platform::Machine& m, int row, int col) {
    return m.page(VISIBLE_PAGE)[(row - 1) * platform::SCREEN_COLS + col - 1];
}

TEST(QuestionBox, GrowsAroundALongerQuestionAndShowsItWhole) {
    // Centred text starts at 31 minus half its length, here 31 - 18 = 13, and ends at column 48. A
    // blank and an edge on either side put the box at columns 11 to 50.
    const std::string question = "EXPORT.BRD exists. Replace it? (Y/N)";  // 36 characters
    auto m = machineWithKeys("n");
    EXPECT_FALSE(askYesNo(m, question));
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 13, 13, 36), question);
    EXPECT_EQ(shownCell(m, 13, 13).attr, 0x1B);
    EXPECT_EQ(shownCell(m, 12, 11), (Cell{218, 0x19})) << "an edge and a blank before it";
    EXPECT_EQ(shownCell(m, 12, 50), (Cell{191, 0x18}));
    EXPECT_EQ(shownCell(m, 14, 11), (Cell{192, 0x18}));
    EXPECT_EQ(shownCell(m, 14, 50), (Cell{217, 0x10}));
}

TEST(QuestionBox, HoldsSeveralLinesBelowEachOther) {
    auto m = machineWithKeys("y");
    EXPECT_TRUE(askYesNo(m, std::vector<std::string>{"First line", "Second line, longer"}));
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 13, 26, 10), "First line");
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 14, 22, 19), "Second line, longer");
    // The longer line covers only columns 22 to 40, yet the box spans 15 to 46: a short question
    // does not shrink it to fit.
    EXPECT_EQ(shownCell(m, 12, 15), (Cell{218, 0x19}));
    EXPECT_EQ(shownCell(m, 15, 46), (Cell{217, 0x10})) << "the box ends below the last line";
}

TEST(QuestionBox, BreaksAQuestionTooLongForOneLineBetweenWords) {
    auto m = machineWithKeys("y");
    // The two literals join into one string of 72 characters. The first line stops at 55, since
    // the next word would make it 58, and the remaining 16 characters are centred on their own
    // from column 23.
    EXPECT_TRUE(askYesNo(m,
                         "TOWN.ZZT is open in another editor (process 1234). Open it anyway? "
                         "(Y/N)"));
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 13, 4, 55),
              "TOWN.ZZT is open in another editor (process 1234). Open");
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 14, 23, 16), "it anyway? (Y/N)");
    EXPECT_EQ(shownCell(m, 15, 2).ch, 192) << "the box holds both lines";
    EXPECT_EQ(shownCell(m, 12, 60).ch, 191);
}

TEST(ReplaceQuestion, BreaksANameTooLongForOneLineAndKeepsItsEnd) {
    EXPECT_THAT(replaceQuestion("TOWN.ZZT"), ElementsAre("TOWN.ZZT exists. Replace it? (Y/N)"));

    const std::string folder(50, 'F');
    // The path has no blank to break at, so it is split inside the name, after 50 + 6 = 56
    // characters. The request to replace then gets a line of its own, although it would fit behind
    // "exists."
    const std::vector<std::string> two = replaceQuestion(folder + "/TOWN.ZZT");
    EXPECT_THAT(two, ElementsAre(folder + "/TOWN.", "ZZT exists.", "Replace it? (Y/N)"));

    const std::string huge = std::string(2000, 'F') + "/END.ZZT";
    const std::vector<std::string> cut = replaceQuestion(huge);
    // Text starts on row 13 and the bottom edge needs row 25, which leaves rows 13 to 24. The
    // check is an ASSERT because the lines below index into the result.
    ASSERT_THAT(cut, SizeIs(12)) << "as many lines as fit below row 12";
    // Index 10 is the last line of the name, just above the request. The 16 characters compared
    // are the file name with its slash, a blank and "exists."
    EXPECT_EQ(cut[10].substr(cut[10].size() - 16), "/END.ZZT exists.") << "the end is kept";
    EXPECT_EQ(cut.back(), "Replace it? (Y/N)");
    for (const std::string& line : cut) EXPECT_LE(line.size(), QUESTION_WIDTH);
}

// An empty key script doubles as proof that no question was asked, because waiting for a key would
// end the program with an exception.
TEST(MayReplace, AsksOnlyForAFileTheCallerDoesNotKnowAndPutsTheScreenBack) {
    TempDir dir;
    writeFile("THERE.TXT", "a user's file");
    const struct {
        const char* name;
        bool known;
        const char* keys;
        bool allowed;
    } cases[] = {
        {"NEW.TXT", false, "", true},     // nothing stands there: no question
        {"THERE.TXT", true, "", true},    // the caller's own file
        {"there.txt", false, "y", true},  // asked, in any spelling of the name
        {"THERE.TXT", false, "<Space>", true}, {"THERE.TXT", false, "n", false},
        {"THERE.TXT", false, "<Esc>", false},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        // The question is drawn across this cell, so the mark survives only if the work page is
        // put back.
        m.cell(WORK_PAGE, {13, 30}) = {'@', 0x4E};
        const platform::Page before = m.page(WORK_PAGE);
        EXPECT_EQ(mayReplace(m, c.name, c.known), c.allowed) << c.name << " " << c.keys;
        EXPECT_TRUE(m.scriptUsedUp()) << c.keys;
        EXPECT_TRUE(m.page(WORK_PAGE) == before) << c.keys;
        // Without a question the box never had to be taken off the display, so the visible page is
        // compared only where keys were given.
        if (*c.keys) {
            EXPECT_TRUE(m.page(VISIBLE_PAGE) == before) << c.keys << ": the question is gone";
        }
    }
}

TEST(PromptNewFileName, GoesBackToTheFieldWithTheTypedNameOnN) {
    TempDir dir;
    writeFile("OLD.TXT", "kept");
    // Claims no file as the caller's own, so a name at which a file stands leads to the question.
    const auto unknown = [](const std::string&) { return false; };
    // After N the field opens again with the name still in it: a second Enter repeats the
    // question, Esc gives an empty name, and N typed at the start makes NOLD.TXT, which needs no
    // answer.
    const struct {
        const char* keys;
        const char* result;
    } cases[] = {
        {"<Enter>y", "OLD.TXT"},
        {"<Enter>n<Enter>y", "OLD.TXT"},
        {"<Enter>n<Esc>", ""},
        {"<Enter>n<Home>N<Enter>", "NOLD.TXT"},  // another name, at which nothing stands
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(promptNewFileName(m, "OLD.TXT", unknown), c.result) << c.keys;
        EXPECT_TRUE(m.scriptUsedUp()) << c.keys;
    }
    // The script holds no answer, so a question here would run out of keys and throw.
    auto m = machineWithKeys("<Enter>");
    EXPECT_EQ(
        promptNewFileName(m, "OLD.TXT", [](const std::string& name) { return name == "OLD.TXT"; }),
        "OLD.TXT")
        << "a file the caller may replace is not asked about";
    // Agreeing to replace only settles the name; the file itself is not touched by the prompt.
    EXPECT_EQ(testing_support::readFile("OLD.TXT"), "kept");
}

}  // namespace
