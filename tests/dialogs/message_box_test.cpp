/*
 * Shows messages on a headless machine and reads the box back from the visible page. With a key in
 * the script the call returns, and the test can check that both pages are as before. With an empty
 * script the wait for a key throws ProgramEnd instead, which leaves the box on the page so that
 * its position, colours and text can be read.
 */
#include "dialogs/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/box.h"
#include "support/headless_fixture.h"

namespace {

TEST(MessageBox, ShowsTheLinesInARaisedBoxUntilAKeyThenPutsTheScreenBack) {
    auto m = testing_support::machineWithKeys("x");
    m.setColour(0x4E);
    // This text lies under the box, at columns 20 to 29 of row 11, so a box that was not taken
    // away would show in the comparison.
    m.printAt({11, 20}, "underneath");
    const platform::Page work = m.page(platform::WORK_PAGE);

    dialogs::showMessage(m, {"Could not save TOWN.ZZT:", "Disk full."});

    EXPECT_TRUE(m.scriptUsedUp()) << "it waited for the key";
    EXPECT_EQ(m.page(platform::WORK_PAGE), work);
    EXPECT_EQ(m.page(platform::VISIBLE_PAGE), work);
}

TEST(MessageBox, DrawsCentredOverTheBoardArea) {
    auto m = testing_support::machineWithKeys("");
    // With no key the wait ends the program; the box is on the visible page by then.
    EXPECT_THROW(dialogs::showMessage(m, {"Could not save TOWN.ZZT:", "Disk full."}),
                 platform::ProgramEnd);
    // The longest line has 24 characters, plus an edge and a blank on each side: 28 columns, from
    // 17 to 44. The rows run from 10 to 13, two lines between two edges.
    const int width = 24 + 4;
    const int left = 31 - width / 2;  // 17
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {10, left}).ch, 218);
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {10, left}).attr, 0x19)
        << "raised: light blue on blue";
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {13, left + width - 1}).ch, 217);
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 11, left + 2, 24),
              "Could not save TOWN.ZZT:");
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {11, left + 2}).attr, 0x1F) << "white on blue";
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 12, 26, 10), "Disk full.");
}

TEST(MessageBox, BreaksLongLinesToTheBoardArea) {
    const std::string refusal = "A world keeps at most 12 characters of a font file's name.";
    // A line holds up to 54 characters. The refusal has 58, and breaking it at a space leaves 52
    // and 5; a run of 70 without spaces is cut at 54, leaving 16.
    const struct {
        std::string line;
        std::vector<std::string> shown;  // rows 11, 12, ... as the box shows them
    } cases[] = {
        {refusal, {"A world keeps at most 12 characters of a font file's", "name."}},
        {std::string(70, 'w'), {std::string(54, 'w'), std::string(16, 'w')}},
    };
    for (const auto& c : cases) {
        auto m = testing_support::machineWithKeys("");
        EXPECT_THROW(dialogs::showMessage(m, {c.line, "Press any key."}), platform::ProgramEnd);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            const int row = 11 + static_cast<int>(i);
            const int left = dialogs::centredColumn(c.shown[i].size());
            EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, row, left,
                                               static_cast<int>(c.shown[i].size())),
                      c.shown[i]);
        }
        const int below = 11 + static_cast<int>(c.shown.size());
        EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, below, 24, 14),
                  "Press any key.");
        for (int col = 61; col <= 80; ++col)
            EXPECT_NE(m.cell(platform::VISIBLE_PAGE, {11, col}).ch, 'w') << col;
    }
}

TEST(MessageBox, KeepsToTheScreenWithMoreLinesThanFit) {
    auto m = testing_support::machineWithKeys("");
    // Twenty lines and two edges need 22 rows; with its top on row 10 the box would end on row 31,
    // past the screen's 25.
    const std::vector<std::string> lines(20, "line");
    EXPECT_THROW(dialogs::showMessage(m, lines), platform::ProgramEnd);
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {25, 27}).ch, 192) << "the box's foot on row 25";
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 24, 29, 4), "line");
}

}  // namespace
