/*
 * Checks the yes or no prompt: which keys answer it, which are passed over, and how its box looks.
 * Each test scripts the keys of a headless machine and calls confirm on it directly.
 */
#include "shell/confirm.h"

#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace {

using platform::Cell;
using platform::VISIBLE_PAGE;
using testing_support::machineWithKeys;
using testing_support::rowText;

TEST(Confirm, AnswersByTheKeyAndIgnoresOthers) {
    const struct {
        const char* keys;
        bool yes;
    } cases[] = {
        {"Y", true},
        {"y", true},
        {"<Space>", true},
        {"<Enter>", true},
        {"N", false},
        {"n", false},
        {"<Esc>", false},
        {"X<F1><Up>q1n", false},
        {"x<Byte:200>Y", true},
        {"<Alt+Y>y", true},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(shell::confirm(m), c.yes) << c.keys;
        EXPECT_TRUE(m.scriptUsedUp()) << c.keys << ": the answer is the last key";
    }
}

TEST(Confirm, IgnoredKeysAloneNeverAnswer) {
    auto m = machineWithKeys("X<Tab>");
    // The exception shows that confirm took both keys without an answer and asked for a third,
    // which the script does not have.
    EXPECT_THROW((void)shell::confirm(m), platform::ProgramEnd);
}

TEST(Confirm, ShowsThePromptInARaisedBox) {
    auto m = machineWithKeys("n");
    EXPECT_FALSE(shell::confirm(m));
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 13, 16, 30), "      Are you sure? (Y/N)     ");
    for (int col = 22; col <= 40; ++col)
        EXPECT_EQ(m.page(VISIBLE_PAGE)[12 * 80 + col - 1].attr, 0x1B) << col;
    // A page holds 80 cells a row counted from 0, so 11 * 80 + 14 is row 12, column 15. The four
    // corners span rows 12 to 14 and columns 15 to 46, one cell outside the text checked above.
    EXPECT_EQ(m.page(VISIBLE_PAGE)[11 * 80 + 14], (Cell{218, 0x19}));
    EXPECT_EQ(m.page(VISIBLE_PAGE)[11 * 80 + 45], (Cell{191, 0x18}));
    EXPECT_EQ(m.page(VISIBLE_PAGE)[13 * 80 + 14], (Cell{192, 0x18}));
    EXPECT_EQ(m.page(VISIBLE_PAGE)[13 * 80 + 45], (Cell{217, 0x10}));
    EXPECT_EQ(m.page(platform::WORK_PAGE), m.page(VISIBLE_PAGE))
        << "the prompt stays until the next frame redraws";
}

}  // namespace
