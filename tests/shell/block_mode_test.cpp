// Block select in the main loop: V and the arrows mark a rectangle, shown highlighted with the
// block's keys in the sidebar; C, X, Del and Esc; Ctrl+V pastes on any board of any world of
// the run, and a paste that cannot be made says why and changes nothing.
#include "shell/block_mode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "board_view/renderer.h"
#include "loop_fixture.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/world_builder.h"

namespace {

using namespace world;
using platform::VISIBLE_PAGE;
using shell_test::LoopedEditor;
using ::testing::HasSubstr;
using testing_support::rowText;

// Each call adds one stat to the board, which the loop that fills a board up to MAX_STATS needs in
// order to end. The element and colour are written straight to the board, with no undo step and no
// redraw.
void putObject(Board& board, int x, int y, const std::string& program) {
    board.element[tileIndex(x, y)] = OBJECT;
    board.colour[tileIndex(x, y)] = 0x0E;
    attachStatAt(board, tileIndex(x, y), x, y, testing_support::statRecord(x, y, program));
}

// Walls along row 12 from column 28 and an object at (31, 13), beside the player.
void furnish(Session& s) {
    for (int x = 28; x <= 34; ++x) {
        s.board.element[tileIndex(x, 12)] = NORMAL_WALL;
        // Each column has its own colour, 0x10 at column 28 up to 0x16 at column 34, so a tile
        // taken from or shown in the wrong column does not match.
        s.board.colour[tileIndex(x, 12)] = static_cast<uint8_t>(0x10 + x - 28);
    }
    // The object stands inside the block that most tests mark, one column right of and one row
    // below its top left corner at (30, 12).
    putObject(s.board, 31, 13, "@block\r#end\r");
}

std::string shown(const LoopedEditor& e, int row, int col, int length) {
    return rowText(e.m, VISIBLE_PAGE, row, col, length);
}

TEST(BlockMode, TheSelectionIsShownHighlightedWithTheBlocksKeysInTheSidebar) {
    // The keys are not played until runLoop, so the board can still be furnished first. From the
    // player at (30, 13), Up leads to (30, 12), where v starts the block; the arrows then take its
    // other corner to (32, 13).
    LoopedEditor e("<Up>v<Right><Right><Down>");
    furnish(e.s);
    // furnish writes to the board only, so the screen is drawn again here; the cells outside the
    // block are compared with the furnished board below.
    board_view::drawWholeBoard(e.m, e.s);
    e.runLoop();
    for (int y = 12; y <= 13; ++y) {
        for (int x = 30; x <= 32; ++x) {
            if (x == e.s.editor.x && y == e.s.editor.y) continue;  // the cursor blinks there
            const platform::Cell plain = board_view::tileCell(e.s, x, y);
            // The XOR with 0x7F flips the foreground and the low three background bits and leaves
            // the top bit alone: 0x12 turns into 0x6D. cell takes the row first, tileCell the
            // column.
            EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {y, x}),
                      (platform::Cell{plain.ch, uint8_t(plain.attr ^ 0x7F)}))
                << x << ", " << y;
        }
    }
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {12, 29}), board_view::tileCell(e.s, 29, 12)) << "outside";
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {14, 31}), board_view::tileCell(e.s, 31, 14));
    EXPECT_EQ(shown(e, 6, 62, 5), "Block");
    // Both corners count: columns 30 to 32 and rows 12 to 13 make 3 x 2.
    EXPECT_EQ(shown(e, 8, 63, 5), "3 x 2");
    EXPECT_EQ(shown(e, 10, 62, 9), " C  Copy ");
    EXPECT_EQ(shown(e, 12, 62, 12), " Del  Clear ");
    EXPECT_EQ(shown(e, 13, 62, 12), " Esc  Leave ");
}

TEST(BlockMode, TheSelectionGrowsEitherWayFromWhereItStarted) {
    // The block starts at (30, 13) and its moving corner ends at (28, 10), left of and above the
    // start, so the size is 30 - 28 + 1 by 13 - 10 + 1.
    LoopedEditor e("v<Left><Left><Up><Up><Up>c");
    e.runLoop();
    ASSERT_FALSE(e.loop.clipboard.empty());
    EXPECT_EQ(e.loop.clipboard.width, 3);
    EXPECT_EQ(e.loop.clipboard.height, 4);
    EXPECT_EQ(e.s.editor.x, 28) << "the cursor stays where the arrows left it";
    EXPECT_EQ(e.s.editor.y, 10);
}

// The keys are typed once the test has marked columns 30 to 32 of rows 12 and 13. The status is
// compared over twelve columns, so shorter texts are padded with blanks.
struct KeyCase {
    const char* name;
    const char* keys;  // from the cursor on the player at (30, 13)
    bool copies;
    bool empties;
    const char* status;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BlockKeys, CopyCutClearOrLeave) {
    const KeyCase& c = GetParam();
    LoopedEditor e(std::string("<Up>v<Right><Right><Down>") + c.keys);
    furnish(e.s);
    const Board before = e.s.board;
    e.runLoop();
    EXPECT_EQ(!e.loop.clipboard.empty(), c.copies);
    for (const int x : {31, 32}) {
        EXPECT_EQ(e.s.board.element[tileIndex(x, 12)] == EMPTY, c.empties) << x;
        // (32, 13) holds nothing from the start, so it is empty whatever the key does; at (31, 13)
        // the object has to go or stay.
        EXPECT_EQ(e.s.board.element[tileIndex(x, 13)] == EMPTY, c.empties || x == 32) << x;
    }
    EXPECT_EQ(e.s.board.statIndex[tileIndex(31, 13)] == 0, c.empties);
    // The player's cell is the block's bottom left corner, so cutting and clearing have to pass
    // over it.
    EXPECT_EQ(e.s.board.element[tileIndex(30, 13)], PLAYER) << "the player always stays";
    EXPECT_EQ(e.s.board.element[tileIndex(33, 12)], NORMAL_WALL) << "outside the block";
    EXPECT_EQ(shown(e, 3, 62, 12), c.status);
    if (!c.empties) {
        EXPECT_EQ(e.s.board.stats, before.stats);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, BlockKeys,
                         ::testing::Values(KeyCase{"C", "c", true, false, "Copied 3 x 2"},
                                           KeyCase{"X", "X", true, true, "Cut 3 x 2   "},
                                           KeyCase{"Del", "<Del>", false, true, "            "},
                                           KeyCase{"Esc", "<Esc>", false, false, "            "}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // GoogleTest makes this part of the test's name, so each name has to
                             // be unique and free of blanks and punctuation.
                             return std::string(info.param.name);
                         });

TEST(BlockMode, APasteGoesOnAnotherBoardAndIntoAnotherWorld) {
    testing_support::TempDir dir;
    const std::string copy = "<Up>v<Right><Right><Down>c";
    // The first paste goes at (1, 1) of the second board. Then n and y start a new world, and from
    // (60, 25) the arrows lead to (58, 23), the last place where 3 x 2 fits with a column or row
    // to spare only below.
    LoopedEditor e(copy + "b<Down><Enter><Home><Ctrl+V>" + "ny<End><Up><Up><Left><Left><Ctrl+V>");
    furnish(e.s);
    e.runLoop();
    EXPECT_EQ(e.s.world.boardCount, 1) << "a new world";
    EXPECT_EQ(e.s.board.element[tileIndex(58, 23)], NORMAL_WALL);
    EXPECT_EQ(e.s.board.element[tileIndex(59, 24)], OBJECT);
    const StatRecord& pasted = *e.s.board.stats[e.s.board.statIndex[tileIndex(59, 24)]];
    EXPECT_EQ(pasted.substr(statfield::HEADER_SIZE), "@block\r#end\r");
    // The stat record carries its own position, which must change from (31, 13) to the new tile
    // along with the board's index.
    EXPECT_EQ(statByte(pasted, statfield::X), 59);
    EXPECT_EQ(statByte(pasted, statfield::Y), 24);
}

TEST(BlockMode, APasteOnTheOtherBoardOfTheSameWorldKeepsTheProgram) {
    testing_support::TempDir dir;
    LoopedEditor e("<Up>v<Right><Right><Down>cb<Down><Enter><Home><Ctrl+V>");
    furnish(e.s);
    e.runLoop();
    ASSERT_EQ(e.s.world.currentBoard, 1);
    EXPECT_EQ(e.s.board.element[tileIndex(2, 2)], OBJECT);
    EXPECT_EQ(e.s.board.stats[e.s.board.statIndex[tileIndex(2, 2)]]->substr(statfield::HEADER_SIZE),
              "@block\r#end\r");
    // The new board's own stat and the pasted object's.
    EXPECT_EQ(e.s.board.statCount, 2);
}

TEST(BlockMode, RefusedPastesSayWhyAndChangeNothing) {
    const struct {
        const char* name;
        const char* keys;  // after copying the three tiles from (30, 12)
        void (*prepare)(Session&);
        const char* says;
    } cases[] = {
        {"over the player", "<Left><Left><Ctrl+V>", [](Session&) {}, "it would cover the player."},
        {"past 151 stats", "<Down><Down><Down><Ctrl+V>",
         [](Session& s) {
             // The objects go 60 to a row from row 20 down, clear of the paste at rows 16 and 17,
             // so only the number of stats can refuse it.
             for (int i = 0; s.board.statCount < MAX_STATS; ++i)
                 putObject(s.board, 1 + i % 60, 20 + i / 60, "");
         },
         "hold 152 stats, more than its 151."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopedEditor e(std::string("<Up>v<Right><Right><Down>c") + c.keys);
        furnish(e.s);
        // This has to come before the board is saved for comparison, or the added objects would
        // count as changes.
        c.prepare(e.s);
        const Board before = e.s.board;
        e.runLoop();
        EXPECT_EQ(e.s.board.element, before.element);
        EXPECT_EQ(e.s.board.stats, before.stats);
        EXPECT_EQ(e.loop.undo.shownSteps(0), 0u);
        std::string screen;
        // The message may stand anywhere on the screen; the line ends keep a match from running
        // from one row into the next.
        for (int row = 1; row <= 25; ++row) screen += shown(e, row, 1, 80) + "\n";
        EXPECT_THAT(screen, HasSubstr("The block is not pasted here"));
        EXPECT_THAT(screen, HasSubstr(c.says));
    }
}

TEST(BlockMode, PastingWithNothingCopiedSaysSo) {
    LoopedEditor e("<Ctrl+V>");
    e.runLoop();
    EXPECT_EQ(shown(e, 3, 62, 16), "Nothing to paste");
}

// What lies past the board's edge is left out, and the status line says so on its two rows.
TEST(BlockMode, APastePastTheEdgeSaysWhatWasLeftOut) {
    // The copied areas start at (1, 1), so their last two numbers are also their size. 12 columns
    // pasted at column 52 would reach column 63, 3 past the edge at 60; 4 rows from row 23 would
    // reach row 26, 1 past 25.
    const struct {
        BlockArea copied;
        int x, y;  // where it is pasted
        const char* title;
        const char* status;
    } cases[] = {
        {{1, 1, 12, 5}, 52, 3, "Pasted 12 x 5: 3  ", "columns left out  "},
        {{1, 1, 2, 4}, 5, 23, "Pasted 2 x 4: 1   ", "row left out      "},
        {{1, 1, 3, 3}, 59, 24, "Pasted 3 x 3: 1   ", "col, 1 row cut    "},
        {{1, 1, 60, 25}, 60, 25, "Pasted 60 x 25: 59", "cols, 24 rows cut "},
        {{1, 1, 3, 3}, 58, 23, " Quillan          ", "                  "},  // it fits
    };
    for (const auto& c : cases) {
        LoopedEditor e("<Ctrl+V>");
        // The copy must be taken before the board is replaced, as the 60 x 25 case takes in the
        // whole board.
        e.loop.clipboard = copyBlock(e.s.board, c.copied);
        e.s.board = Board{};  // nothing under the paste to refuse it
        e.s.editor.x = c.x;
        e.s.editor.y = c.y;
        e.runLoop();
        // All 18 columns of both rows are compared, blanks included, so text left over from an
        // earlier status would show up.
        EXPECT_EQ(shown(e, 2, 62, 18), c.title) << c.x << ", " << c.y;
        EXPECT_EQ(shown(e, 3, 62, 18), c.status) << c.x << ", " << c.y;
    }
}

}  // namespace
