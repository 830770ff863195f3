/*
 * Checks how message texts are broken into the lines of a box and which sentences reach the user
 * when a world is opened. Paragraphs go in whole and come back as lines, so the tests put the
 * lines together again before they look for a sentence that may span two of them. No world file or
 * machine is used: a ParsedWorld is filled in by hand to stand for the result of reading.
 */
#include "world/world_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "world/format/world_file.h"

namespace {

using namespace world;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST(MessageLines, BreakBetweenWordsAndKeepEveryWord) {
    const std::string sentence =
        "The file ends inside board 12, \"The long corridor of the north\", so boards 12 to 33 "
        "are missing.";
    const std::vector<std::string> lines = messageLines({sentence, "Press any key."});
    ASSERT_GE(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), MESSAGE_WIDTH) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.back(), ' ') << line;
    }
    EXPECT_EQ(joined(lines), sentence + " Press any key.") << "no word is lost or cut";
    EXPECT_EQ(lines.back(), "Press any key.") << "each paragraph starts a line";
}

TEST(MessageLines, BreakAWordNoLineHoldsWhereItMust) {
    // The 130 letters and the colon make one word of 131 characters, which is cut into 54 + 54 +
    // 23. It starts on a line of its own instead of filling up the first line.
    const std::string path(130, 'P');
    const std::vector<std::string> lines = messageLines({"Could not open " + path + ":"});
    EXPECT_THAT(lines, ElementsAre("Could not open", std::string(54, 'P'), std::string(54, 'P'),
                                   std::string(22, 'P') + ":"));
}

TEST(WorldMessages, ANewWorldIsAnnouncedInTheWordsOfTheNote) {
    EXPECT_THAT(newWorldMessage("NEW.ZZT"),
                ElementsAre("NEW.ZZT does not exist yet:", "it will be created when you save."));
}

TEST(WorldMessages, ManyDamagedBoardsStillFitTheBox) {
    ParsedWorld parsed;
    parsed.world.boardCount = 40;
    parsed.declaredBoards = 60;
    parsed.unread = UnreadPart{UnreadPart::CUT_BOARD, 40, std::string(34, 'T'), 90000, 1234};
    // Boards 1, 3, 5 and so on up to 39 make 20 damaged ones. Naming each with its 34-letter title
    // and its reason would take far more than 14 lines, so the text has to be shortened to pass.
    for (int board = 1; board < 40; board += 2) {
        parsed.world.boards[board].damaged = true;
        parsed.damaged.push_back({board,
                                  std::string(34, 'D'),
                                  {"the program of stat 12 runs past the end of the board", 4000}});
    }
    const std::vector<std::string> lines =
        openedWorldMessage(std::string(40, 'W') + ".ZZT", parsed, "UNTITLED.ZZT");
    EXPECT_LE(lines.size(), 14u) << "the box holds 14 lines below row 10";
    const std::string text = joined(lines);
    EXPECT_THAT(text, HasSubstr("was opened only in part."));
    EXPECT_THAT(text, HasSubstr("so boards 40 to 59 are missing."));
    EXPECT_THAT(text, HasSubstr("damaged"));
    EXPECT_THAT(text, HasSubstr("Keep the original file."));
    EXPECT_EQ(lines.back(), "Press any key.");
}

TEST(WorldMessages, AWholeUndamagedWorldNeedsNoMessage) {
    ParsedWorld parsed;
    EXPECT_TRUE(openedWorldMessage("TOWN.ZZT", parsed, "TOWN.ZZT").empty());
}

}  // namespace
