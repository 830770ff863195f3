/*
 * Drives the board list, and the switching and adding of boards built on it, with scripted keys on
 * a headless machine. The list tests read the result from the screen page and from the number
 * selectBoard returns, which is a board index or one of the cancel and add values. The switching
 * and adding tests look at the Session instead: the world's count and current index, the open
 * board, and the records in the store. makeWorld comes first in the list tests because switching
 * reads boards back from the store.
 */
#include "world/board_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

using namespace world;
using platform::WORK_PAGE;
using testing_support::machineWithKeys;
using testing_support::rowText;

// A world of `count` cleared boards, all in the store, with `current` open.
void makeWorld(Session& s, int count, int current) {
    auto m = machineWithKeys("");
    newWorld(s.world, s.board);
    s.world.boardCount = count;
    for (int i = 0; i < count; ++i) {
        // storeCurrentBoard takes no index and files the open board under currentBoard, so this
        // has to move along before each store.
        s.world.currentBoard = i;
        clearBoard(s.world, s.board);
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(storeCurrentBoard(m, s));
    }
    s.world.currentBoard = current;
    ASSERT_TRUE(openStoredBoard(s, current));
}

// The selected line sits on row 13 and the others are placed around it. With board 1 selected,
// board 0 is on row 12, board 2 on row 14, the add line on row 15, and row 16 is blank.
TEST(BoardList, ShowsTheBoardsAroundTheSelectionAndTheAddLine) {
    Session s;
    makeWorld(s, 3, 1);
    auto m = machineWithKeys("<Esc>");
    EXPECT_EQ(selectBoard(m, s.world, 1, BoardListMode::WITH_ADD), BOARD_LIST_CANCELLED);
    const platform::Page& shown = m.page(platform::VISIBLE_PAGE);
    const auto text = [&](int row, int col, int length) {
        return rowText(m, platform::VISIBLE_PAGE, row, col, length);
    };
    EXPECT_EQ(text(12, 10, 11), "  0 Board 0");
    EXPECT_EQ(text(13, 10, 11), "  1 Board 1");
    EXPECT_EQ(text(14, 10, 11), "  2 Board 2");
    EXPECT_EQ(text(15, 10, 15), "    (Add board)");
    EXPECT_EQ(text(16, 10, 15), std::string(15, ' '));
    // Rows and columns count from 1 and a page is 80 cells wide, so row 13, column 10 is cell 12 *
    // 80 + 9 = 969.
    EXPECT_EQ(shown[(13 - 1) * 80 + 10 - 1].attr, 0x13) << "number in cyan";
    EXPECT_EQ(shown[(13 - 1) * 80 + 14 - 1].attr, 0x1B) << "title in light cyan";
    EXPECT_EQ(text(13, 49, 4), " 0kb");
    EXPECT_EQ(shown[(13 - 1) * 80 + 49 - 1].attr, 0x19) << "a small board in light blue";
    // Columns 7 and 55 hold the two markers that frame the selected row.
    EXPECT_EQ(shown[(13 - 1) * 80 + 7 - 1], (platform::Cell{16, 0x1B}));
    EXPECT_EQ(shown[(13 - 1) * 80 + 55 - 1], (platform::Cell{17, 0x1B}));
    EXPECT_EQ(text(4, 24, 15), "Select a board:");
}

TEST(BoardList, SizesOfTwentyOneKilobytesTurnRed) {
    Session s;
    makeWorld(s, 2, 0);
    // 21504 is 21 * 1024 and 21503 is one byte less. Both are shown as 21kb because the text is
    // rounded, but the colour goes by the bytes, so only the first turns red.
    s.world.boards[0].recordSize = 21504;
    s.world.boards[1].recordSize = 21503;
    auto m = machineWithKeys("<Esc>");
    selectBoard(m, s.world, 0, BoardListMode::PLAIN);
    EXPECT_EQ(rowText(m, platform::VISIBLE_PAGE, 13, 49, 4), "21kb");
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {13, 49}).attr, 0x1C);
    EXPECT_EQ(rowText(m, platform::VISIBLE_PAGE, 14, 49, 4), "21kb");
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {14, 49}).attr, 0x19);
}

TEST(BoardList, KeysMoveAndClampByMode) {
    Session s;
    makeWorld(s, 40, 0);
    // With 40 boards the last index is 39. WITH_ADD has one more line behind it, at position 40,
    // so End or a start of 40 picks the add line there and board 39 in the other modes. Moves stop
    // at the ends: three PgDn from 0 give 39, and two Up from 1 give 0. Home restarts from 0, so
    // Down, Home, Down from 9 gives 1.
    const struct {
        const char* keys;
        BoardListMode mode;
        int start;
        int result;
    } cases[] = {
        {"<End><Enter>", BoardListMode::WITH_ADD, 0, BOARD_LIST_ADD},
        {"<End><Enter>", BoardListMode::NO_BOARD, 0, 39},
        {"<End><Enter>", BoardListMode::PLAIN, 0, 39},
        {"<PgDn><PgDn><PgDn><Enter>", BoardListMode::PLAIN, 0, 39},
        {"<PgUp><Enter>", BoardListMode::PLAIN, 5, 0},
        {"<Up><Up><Space>", BoardListMode::PLAIN, 1, 0},
        {"<Down><Home><Down><Enter>", BoardListMode::PLAIN, 9, 1},
        {"<Down><Esc>", BoardListMode::PLAIN, 3, BOARD_LIST_CANCELLED},
        {"<Enter>", BoardListMode::NO_BOARD, 40, 39},  // a number past the list: the last board
        {"<Enter>", BoardListMode::PLAIN, 77, 39},
        {"<Enter>", BoardListMode::WITH_ADD, 40, BOARD_LIST_ADD},
    };
    for (const auto& c : cases) {
        // A key script is used up by its run, so each case needs a new machine. The world can be
        // shared.
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(selectBoard(m, s.world, c.start, c.mode), c.result) << c.keys;
    }
}

TEST(BoardList, NoBoardModeNamesBoardZero) {
    Session s;
    makeWorld(s, 2, 0);
    auto m = machineWithKeys("<Esc>");
    selectBoard(m, s.world, 0, BoardListMode::NO_BOARD);
    EXPECT_EQ(rowText(m, platform::VISIBLE_PAGE, 13, 10, 14), "    (No board)");
}

// With the count at ADDABLE_BOARDS the last board is number 100. End stays on it, as there is no
// add line below to move to.
TEST(BoardList, TheAddLineIsGoneAtOneHundredAndOneBoards) {
    Session s;
    makeWorld(s, ADDABLE_BOARDS, 100);
    auto m = machineWithKeys("<End><Enter>");
    EXPECT_EQ(selectBoard(m, s.world, 100, BoardListMode::WITH_ADD), 100);
}

TEST(BoardList, EndAndEnterAddABoardThatBecomesCurrent) {
    testing_support::TempDir dir;
    Session s;
    makeWorld(s, 3, 1);
    auto m = machineWithKeys("<End><Enter>");
    switchBoard(m, s);
    EXPECT_EQ(s.world.boardCount, 4);
    // The new board takes the old count, 3, as its index. Its file is BOARD4.TMP because file
    // names count from one.
    EXPECT_EQ(s.world.currentBoard, 3);
    EXPECT_EQ(s.world.boards[3].title, "Board 3");
    EXPECT_TRUE(s.store.read(3));
    EXPECT_EQ(std::filesystem::path(s.store.pathOf(3)).filename(), "BOARD4.TMP");
}

TEST(BoardList, SwitchingAwayAndBackKeepsAnUneditedRecord) {
    Session s;
    makeWorld(s, 3, 2);
    // Marks the board and stores it, so that the record kept in "before" differs from a cleared
    // board.
    s.board.element[tileIndex(3, 3)] = SOLID_WALL;
    auto m0 = machineWithKeys("");
    ASSERT_TRUE(storeCurrentBoard(m0, s));
    const std::string before = *s.store.read(2);
    auto m = machineWithKeys("<Home><Enter>");
    switchBoard(m, s);
    EXPECT_EQ(s.world.currentBoard, 0);
    // End goes to the add line behind board 2, and Up steps back onto board 2.
    auto back = machineWithKeys("<End><Up><Enter>");
    switchBoard(back, s);
    EXPECT_EQ(s.world.currentBoard, 2);
    EXPECT_EQ(s.board.element[tileIndex(3, 3)], SOLID_WALL);
    // Storing the reopened board must give the same bytes, which shows that reading a record and
    // writing it again loses nothing.
    ASSERT_TRUE(storeCurrentBoard(m0, s));
    EXPECT_EQ(*s.store.read(2), before);
}

TEST(BoardList, AStandardBoardIsCopiedIntoEveryAddedBoard) {
    testing_support::TempDir dir;
    Session s;
    makeWorld(s, 1, 0);
    s.board.element[tileIndex(10, 10)] = WATER;
    s.world.boards[0].title = "Template";
    auto m = machineWithKeys("");
    ASSERT_TRUE(writeBoardFile(m, s, "STD.BRD"));
    s.editor.settings.standardBoard = "STD.BRD";
    // Adding twice shows that the template is copied for each new board and not just for the
    // first.
    addBoard(m, s);
    addBoard(m, s);
    EXPECT_EQ(s.world.boardCount, 3);
    EXPECT_EQ(s.world.boards[2].title, "Template");
    EXPECT_EQ(s.board.element[tileIndex(10, 10)], WATER);

    s.editor.settings.standardBoard = "GONE.BRD";  // a missing standard board gives a cleared one
    addBoard(m, s);
    EXPECT_EQ(s.world.boards[3].title, "Board 3");
    // The open board held water at this tile before the add, so EMPTY shows that nothing of it
    // leaks into the new board.
    EXPECT_EQ(s.board.element[tileIndex(10, 10)], EMPTY);
}

}  // namespace

namespace {

// Slot 3 still holds a title, but with boardCount at 3 the valid numbers are 0 to 2. The count
// decides, not what the slot contains.
TEST(BoardTitle, IsEmptyForANumberThatNamesNoBoard) {
    world::World w;
    w.boardCount = 3;
    w.boards[0].title = "Title screen";
    w.boards[2].title = "Last";
    w.boards[3].title = "left over from a removed board";
    const struct {
        int index;
        const char* title;
    } cases[] = {{0, "Title screen"}, {2, "Last"}, {3, ""}, {-1, ""}, {250, ""}};
    for (const auto& c : cases) EXPECT_EQ(world::boardTitle(w, c.index), c.title) << c.index;
}

}  // namespace
