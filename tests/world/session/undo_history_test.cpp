// The undo history on its own: steps hold what changed and restore it exactly, strokes join,
// memory stays within the bound, and a board keeps its steps through the renumbering its stats
// get from the store.
#include "world/session/undo_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_builder.h"
#include "world/format/board_record.h"

namespace {

using namespace world;
using testing_support::statRecord;

// The pair stays together because differences, applyStep and the history each take a board and its
// title, and a step may change either.
struct BoardAndTitle {
    Board board;
    std::string title = "Start";
};

// The World serves only as clearBoard's argument and is dropped on return, so the title stays
// "Start".
BoardAndTitle clearedBoard() {
    World world;
    BoardAndTitle b;
    clearBoard(world, b.board);
    return b;
}

// Sets the tile and then attaches the stat, leaving the slot to attachStatAt. The colour is not
// touched.
void putObject(Board& board, int x, int y, const std::string& program) {
    board.element[tileIndex(x, y)] = OBJECT;
    attachStatAt(board, tileIndex(x, y), x, y, statRecord(x, y, program));
}

// The board as its record gives it back, as a switch to another board and back does.
Board throughTheStore(const Board& board, const std::string& title) {
    // The title is needed only to write the record; just the board is taken back from it.
    return decodeBoardRecord(*encodeBoardRecord(board, title))->board;
}

// Comparing member by member lets a failure name the part that differs. Because statIndex and
// stats are compared as they stand, two boards with the same objects in different slots do not
// count as the same.
void expectSameBoard(const Board& a, const Board& b) {
    EXPECT_EQ(a.element, b.element);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.statIndex, b.statIndex);
    EXPECT_EQ(a.stats, b.stats);
    EXPECT_EQ(a.statCount, b.statCount);
    EXPECT_EQ(a.settings, b.settings);
}

// Every kind of change a step holds, each undone and redone.
struct ChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case lists must capture nothing.
    void (*change)(BoardAndTitle&);
};

// GoogleTest finds this by its name and prints the case through it; otherwise a failure would show
// the raw bytes of the two pointers.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class StepOfEveryKind : public ::testing::TestWithParam<ChangeCase> {};

// One step is taken from two whole boards, applied forward to a copy of the first and then
// backward to that same copy, so the undo starts from what the redo made and not from a fresh
// board.
TEST_P(StepOfEveryKind, IsUndoneAndRedoneExactly) {
    BoardAndTitle start = clearedBoard();
    putObject(start.board, 5, 5, "@first\r");
    // Some cases count on the slots this order gives: this object in slot 3, and slot 4 still
    // free.
    putObject(start.board, 6, 5, "@second\r");
    // The copy must own its stats: the case that writes through stats[3] would otherwise edit the
    // start board too, and the step would come out empty.
    BoardAndTitle changed = start;
    GetParam().change(changed);

    UndoStep step = differences(start.board, start.title, changed.board, changed.title);
    ASSERT_FALSE(step.empty());
    BoardAndTitle applied = start;
    // True applies the step forward, to the state after the change; false, below, takes it back.
    applyStep(step, true, applied.board, applied.title);
    expectSameBoard(applied.board, changed.board);
    EXPECT_EQ(applied.title, changed.title);
    applyStep(step, false, applied.board, applied.title);
    expectSameBoard(applied.board, start.board);
    EXPECT_EQ(applied.title, start.title);
    // The fingerprint has to depend on content alone: a board that went forward and back gets the
    // same one as a board never touched.
    EXPECT_EQ(boardFingerprint(applied.board, applied.title),
              boardFingerprint(start.board, start.title));
    // Each kind of change has to show in the fingerprint, even one to the title alone.
    EXPECT_NE(boardFingerprint(changed.board, changed.title),
              boardFingerprint(start.board, start.title));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StepOfEveryKind,
    ::testing::Values(
        ChangeCase{"a tile",
                   [](BoardAndTitle& b) { b.board.element[tileIndex(1, 1)] = SOLID_WALL; }},
        ChangeCase{"a colour", [](BoardAndTitle& b) { b.board.colour[tileIndex(60, 25)] = 0x9E; }},
        ChangeCase{"a stat removed",
                   [](BoardAndTitle& b) { removeStatAt(b.board, tileIndex(5, 5)); }},
        ChangeCase{"a stat added",
                   [](BoardAndTitle& b) { putObject(b.board, 7, 7, std::string(500, 'x')); }},
        ChangeCase{"a program edited",
                   [](BoardAndTitle& b) { *b.board.stats[3] = statRecord(6, 5, "@edited\r"); }},
        ChangeCase{"the stat off the grid",
                   [](BoardAndTitle& b) {
                       // This stat stands on no tile, so it is set by hand: the record, the index
                       // entry of the off-grid cell and the count have to change together to agree
                       // with each other.
                       b.board.stats[4] = statRecord(0, 0);
                       b.board.statIndex[OFF_GRID_CELL] = 4;
                       ++b.board.statCount;
                   }},
        ChangeCase{"the settings",
                   [](BoardAndTitle& b) {
                       b.board.settings.exits = {1, 2, 3, 4};
                       b.board.settings.timeLimit = -5;
                   }},
        ChangeCase{"the title", [](BoardAndTitle& b) { b.title = "Renamed"; }},
        ChangeCase{"the board cleared",
                   [](BoardAndTitle& b) {
                       World world;
                       // The title that goes with a cleared board is read from the world's board
                       // list, not from the board, and is copied over so that one step covers
                       // both.
                       clearBoard(world, b.board);
                       b.title = world.boards[0].title;
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "a stat removed"
        // becomes "a_stat_removed". A case name with other punctuation would need more than this
        // replacement.
        std::string name;
        for (const char c : std::string(info.param.name)) name += c == ' ' ? '_' : c;
        return name;
    });

// A history following a cleared board, with helpers that change it as a command would.
struct Following {
    // Board 0 is followed as it stands before any change, so the first record is measured against
    // the cleared board.
    Following() { history.follow(0, b.board, b.title); }
    // The change is made first and recorded afterwards, since record finds out for itself what
    // differs from the state it last knew. The result tells whether there was anything to record.
    bool plot(int cell, uint8_t element, bool joins = false, const char* name = "Plot") {
        b.board.element[cell] = element;
        return history.record(b.board, b.title, name, joins);
    }

    BoardAndTitle b = clearedBoard();
    UndoHistory history;
};

TEST(UndoHistory, UndoAndRedoWalkTheStepsInTurn) {
    Following f;
    // states[i] is the board after i steps, with the untouched board at 0.
    std::vector<Board> states{f.b.board};
    for (int i = 1; i <= 3; ++i) {
        f.plot(i, SOLID_WALL);
        states.push_back(f.b.board);
    }
    // Three steps are recorded, so the first undo has to give states[2] and the third states[0].
    // The index is signed so that the loop can end below zero.
    for (int i = 2; i >= 0; --i) {
        EXPECT_EQ(f.history.undo(f.b.board, f.b.title), std::optional<const char*>("Plot"));
        expectSameBoard(f.b.board, states[static_cast<size_t>(i)]);
    }
    EXPECT_FALSE(f.history.undo(f.b.board, f.b.title));
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_TRUE(f.history.redo(f.b.board, f.b.title));
        expectSameBoard(f.b.board, states[i]);
    }
    EXPECT_FALSE(f.history.redo(f.b.board, f.b.title));
}

// Tried both on a fresh history and after a real step: the second unchanged record must neither
// add a step nor disturb the one there.
TEST(UndoHistory, NothingChangedIsNoStep) {
    Following f;
    EXPECT_FALSE(f.history.record(f.b.board, f.b.title, "Plot", false));
    f.plot(1, SOLID_WALL);
    EXPECT_FALSE(f.history.record(f.b.board, f.b.title, "Plot", false));
    EXPECT_EQ(f.history.shownSteps(0), 1u);
}

// Three joining plots make one step; after closeStep a fourth makes a second one although it asks
// to join.
TEST(UndoHistory, AStrokeJoinsUntilTheStepIsClosed) {
    Following f;
    const Board start = f.b.board;
    f.plot(1, SOLID_WALL, true, "Draw");
    // This passes the default name "Plot", yet the joined step keeps the name its first record
    // gave, as the last undo checks.
    f.plot(2, SOLID_WALL, true);
    f.plot(1, NORMAL_WALL, true);  // a cell of the stroke drawn over again
    const Board stroke = f.b.board;
    f.history.closeStep();
    f.plot(3, WATER, true, "Draw");
    EXPECT_EQ(f.history.shownSteps(0), 2u);

    EXPECT_TRUE(f.history.undo(f.b.board, f.b.title));
    expectSameBoard(f.b.board, stroke);
    // One undo takes back all three plots. Cell 1 was drawn twice, and has to return to what it
    // held before the stroke, not to the SOLID_WALL in between.
    EXPECT_EQ(f.history.undo(f.b.board, f.b.title), std::optional<const char*>("Draw"));
    expectSameBoard(f.b.board, start);
}

// The third plot asks to join, but the step before it was recorded as not joining, so it starts a
// step of its own and the count is 3.
TEST(UndoHistory, AStepThatDoesNotJoinEndsTheStroke) {
    Following f;
    f.plot(1, SOLID_WALL, true, "Draw");
    f.plot(2, SOLID_WALL, false, "Plot");
    f.plot(3, SOLID_WALL, true, "Draw");
    EXPECT_EQ(f.history.shownSteps(0), 3u);
}

TEST(UndoHistory, KeepsTheNewest1000StepsOfABoard) {
    Following f;
    std::vector<Board> states{f.b.board};
    for (int i = 0; i < 1500; ++i) {
        // The cell moves on with each pass and the element is at least 1: i = 0 puts 1 in cell 1,
        // i = 8 puts 2 in cell 9. A plot that left its cell as it was would make no step and upset
        // the count.
        f.plot(i % BOARD_CELLS + 1, static_cast<uint8_t>(1 + i / BOARD_CELLS + i % 7));
        states.push_back(f.b.board);
    }
    EXPECT_EQ(f.history.shownSteps(0), UndoHistory::MAX_STEPS);
    for (size_t i = 0; i < UndoHistory::MAX_STEPS; ++i)
        ASSERT_TRUE(f.history.undo(f.b.board, f.b.title));
    EXPECT_FALSE(f.history.undo(f.b.board, f.b.title));
    // With 1000 of the 1500 steps kept, undoing them all ends at states[500]; the oldest 500 are
    // gone and their changes stay in the board.
    expectSameBoard(f.b.board, states[1500 - UndoHistory::MAX_STEPS]);
}

// A step holds what it changed: a plotted cell costs a few dozen bytes, and a thousand steps
// that each change every tile stay inside the bound with all of them kept.
TEST(UndoHistory, MemoryGrowsWithWhatChangedAndStaysBounded) {
    Following f;
    f.plot(tileIndex(10, 10), SOLID_WALL);
    EXPECT_LT(f.history.bytes(0), 200u) << "one plotted cell";

    Following fills;
    for (int pass = 0; pass < 1000; ++pass) {
        // The player's cell is passed over, so its stat keeps its own tile. The element alternates
        // from pass to pass, which makes each pass change all the other cells.
        for (int cell = 1; cell <= BOARD_CELLS; ++cell)
            if (fills.b.board.statIndex[cell] != PLAYER_SLOT)
                fills.b.board.element[cell] = pass % 2 == 0 ? SOLID_WALL : WATER;
        fills.history.record(fills.b.board, fills.b.title, "Fill", false);
    }
    EXPECT_EQ(fills.history.shownSteps(0), 1000u);
    EXPECT_LE(fills.history.bytes(0), UndoHistory::MAX_BYTES);

    // Steps carrying large programs reach the byte bound first.
    Following programs;
    for (int pass = 0; pass < 600; ++pass) {
        removeStatAt(programs.b.board, tileIndex(5, 5));
        // The letter moves on with each pass, from a to t and round again, so two programs in a
        // row always differ and each pass records a step with large text in it.
        putObject(programs.b.board, 5, 5, std::string(20000, static_cast<char>('a' + pass % 20)));
        programs.history.record(programs.b.board, programs.b.title, "Program", false);
    }
    EXPECT_LE(programs.history.bytes(0), UndoHistory::MAX_BYTES);
    // Fewer than 600 shows that steps were dropped for their size; more than 300 shows that the
    // bound does not throw away more than it must by a wide margin.
    EXPECT_LT(programs.history.shownSteps(0), 600u);
    EXPECT_GT(programs.history.shownSteps(0), 300u);
}

// Erasing an object from the middle of the slots leaves a hole that the board's record closes:
// the board comes back with its stats renumbered. Its steps still undo to the very start, and
// steps undone before the switch are redone after it.
TEST(UndoHistory, StepsSurviveTheRenumberingOfAStoredBoard) {
    Following f;
    putObject(f.b.board, 5, 5, "@a\r");
    putObject(f.b.board, 6, 5, "@b\r");
    putObject(f.b.board, 7, 5, "@c\r");
    // Followed again once the objects are in place, so that placing them is no step and the last
    // undo ends at this board.
    f.history.follow(0, f.b.board, f.b.title);
    const Board start = f.b.board;
    removeStatAt(f.b.board, tileIndex(5, 5));
    f.b.board.element[tileIndex(5, 5)] = EMPTY;
    f.history.record(f.b.board, f.b.title, "Erase", false);
    // A program edited in a slot the renumbering moves.
    *f.b.board.stats[f.b.board.statIndex[tileIndex(7, 5)]] = statRecord(7, 5, "@edited\r");
    f.history.record(f.b.board, f.b.title, "Edit", false);
    const Board erased = f.b.board;
    ASSERT_TRUE(f.history.undo(f.b.board, f.b.title));  // the edit is undone, to be redone

    // The first trip closes the hole and moves the stats; the second sends the renumbered board
    // round again, so the steps have to survive more than one switch.
    for (int trip = 0; trip < 2; ++trip) {
        const Board stored = throughTheStore(f.b.board, f.b.title);
        if (trip == 0) {
            ASSERT_NE(stored.statIndex, f.b.board.statIndex) << "the stats are renumbered";
        }
        // The history is told the board as it will come back, not as it is now. The same stored
        // board is handed to follow below, and that match is what keeps the steps.
        f.history.leave(&stored);
        const Board other = clearedBoard().board;
        f.history.follow(1, other, "Other");
        f.history.leave(&other);
        f.b.board = stored;
        f.history.follow(0, f.b.board, f.b.title);
    }
    EXPECT_EQ(f.history.redo(f.b.board, f.b.title), std::optional<const char*>("Edit"));
    // The records are compared because the slots differ: the board kept from before the switch
    // still has its hole, the redone one does not, and encoding closes it.
    EXPECT_EQ(encodeBoardRecord(f.b.board, f.b.title), encodeBoardRecord(erased, f.b.title));
    EXPECT_TRUE(f.history.undo(f.b.board, f.b.title));
    EXPECT_EQ(f.history.undo(f.b.board, f.b.title), std::optional<const char*>("Erase"));
    // The slots have to match too, so undoing past the switch also restores the numbering from
    // before it.
    expectSameBoard(f.b.board, start);
    EXPECT_FALSE(f.history.undo(f.b.board, f.b.title));
    EXPECT_EQ(f.history.shownSteps(0), 2u) << "the renumbering is no step of the user's";
}

TEST(UndoHistory, ABoardChangedWhileAwayLosesItsSteps) {
    Following f;
    f.plot(1, SOLID_WALL);
    f.history.leave(&f.b.board);
    f.b.board.element[2] = WATER;  // changed behind the history's back
    // The board no longer matches the one that was left. Its steps hold only differences, which
    // would not fit another board, so they are dropped and the undo below leaves cell 1 alone.
    f.history.follow(0, f.b.board, f.b.title);
    EXPECT_EQ(f.history.shownSteps(0), 0u);
    EXPECT_FALSE(f.history.undo(f.b.board, f.b.title));
    EXPECT_EQ(f.b.board.element[1], SOLID_WALL);
}

TEST(UndoHistory, ABoardThatCannotComeBackLosesItsSteps) {
    Following f;
    f.plot(1, SOLID_WALL);
    // Null says that no board will come back, so the steps go even though the very same board is
    // followed next.
    f.history.leave(nullptr);
    f.history.follow(0, f.b.board, f.b.title);
    EXPECT_FALSE(f.history.undo(f.b.board, f.b.title));
}

TEST(UndoHistory, ForgettingDropsEveryBoard) {
    Following f;
    f.plot(1, SOLID_WALL);
    f.history.forget();
    EXPECT_EQ(f.history.openBoard(), -1);
    EXPECT_FALSE(f.history.record(f.b.board, f.b.title, "Plot", false)) << "following nothing";
    f.history.follow(0, f.b.board, f.b.title);
    EXPECT_EQ(f.history.shownSteps(0), 0u);
}

// The history as bytes, as it is carried across a test run: every kind of step of every board
// (the open one left first), its undone steps too, comes back so that undo and redo walk it as
// before; a shorter, longer or other form is no history.
TEST(UndoHistory, ItsBytesCarryEveryBoardsStepsAndNothingElseIsTakenForThem) {
    const ChangeCase kinds[] = {
        {"a tile", [](BoardAndTitle& b) { b.board.element[tileIndex(1, 1)] = SOLID_WALL; }},
        {"a program", [](BoardAndTitle& b) { putObject(b.board, 7, 7, "@seven\r"); }},
        {"a stat removed", [](BoardAndTitle& b) { removeStatAt(b.board, tileIndex(5, 5)); }},
        {"the settings", [](BoardAndTitle& b) { b.board.settings.timeLimit = -5; }},
        {"the title", [](BoardAndTitle& b) { b.title = "Renamed"; }},
    };
    UndoHistory history;
    std::vector<BoardAndTitle> left;  // each board as the history leaves it
    for (int index = 0; index < 2; ++index) {
        BoardAndTitle b = clearedBoard();
        // Placed before the history follows the board, so it is no step itself but gives the
        // removal below something to remove.
        putObject(b.board, 5, 5, "@five\r");
        history.follow(index, b.board, b.title);
        // The changes pile up on one board, giving five steps that each start from the result of
        // the one before.
        for (const ChangeCase& kind : kinds) {
            kind.change(b);
            ASSERT_TRUE(history.record(b.board, b.title, kind.name, false));
        }
        if (index == 1) {
            // This takes back the last change, the title, so the bytes must also carry a step that
            // can only be redone.
            ASSERT_TRUE(history.undo(b.board, b.title));  // one step undone
        }
        const Board stored = throughTheStore(b.board, b.title);
        history.leave(&stored);
        left.push_back({stored, b.title});
    }
    const std::string bytes = history.encode();
    std::optional<UndoHistory> back = UndoHistory::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encode(), bytes);

    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(back->shownSteps(index), history.shownSteps(index));
        EXPECT_EQ(back->bytes(index), history.bytes(index));
        // A copy is walked because following and undoing change a history, and the next round
        // needs the original as it was encoded.
        UndoHistory original = history;
        BoardAndTitle a = left[static_cast<size_t>(index)];
        BoardAndTitle b = a;
        original.follow(index, a.board, a.title);
        back->follow(index, b.board, b.title);
        for (;;) {
            const auto expected = original.undo(a.board, a.title);
            const auto got = back->undo(b.board, b.title);
            // Both must run out at the same undo; this also makes sure that both names exist
            // before they are read below.
            ASSERT_EQ(got.has_value(), expected.has_value());
            if (!got) break;
            // The names are compared as text, since a decoded name need not lie at the same
            // address.
            EXPECT_STREQ(*got, *expected);
            expectSameBoard(b.board, a.board);
            EXPECT_EQ(b.title, a.title);
        }
        while (original.redo(a.board, a.title)) {
            ASSERT_TRUE(back->redo(b.board, b.title));
        }
        EXPECT_FALSE(back->redo(b.board, b.title)) << "the undone step of board 1 too";
        expectSameBoard(b.board, a.board);
        // The decoded history is not copied, so it leaves this board before the next round follows
        // the other.
        back->leave(&b.board);
    }

    // Each shorter length is tried, from no bytes to one short of the whole; the assertion stops
    // at the first one accepted.
    for (size_t size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(UndoHistory::decode(bytes.substr(0, size))) << size << " bytes";
    EXPECT_FALSE(UndoHistory::decode(bytes + '\0')) << "a byte too many";
    std::string otherVersion = bytes;
    otherVersion[8 + 13] = 2;  // after the magic's length and text, the version's first byte
    EXPECT_FALSE(UndoHistory::decode(otherVersion));
    EXPECT_TRUE(UndoHistory::decode(UndoHistory().encode())) << "an empty history is one";
}

}  // namespace
