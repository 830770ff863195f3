// The room a stat's program has on its board, and the editor's refusal of a program past it.
#include "program_editor/language/record_room.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"

namespace {

using namespace program_editor_test;
using program_editor::statRecordRoom;
using testing::HasSubstr;

// The size the board's record declares: every byte after its size word.
size_t countedSize(const world::Board& board) {
    // Encoding the whole board measures the room against the real record, not against a second
    // calculation of sizes.
    const platform::Result<std::string> record = world::encodeBoardRecord(board, "Title");
    EXPECT_TRUE(record) << record.error().what;
    return record.value_or(std::string(2, '\0')).size() - 2;
}

// The player takes slot 1 and the programs follow from slot 2 without gaps, so the program at
// index i is in slot i + 2.
world::Board boardWithStats(const std::vector<size_t>& programLengths) {
    world::Board board;
    board.stats[1] = world::playerStat();
    for (size_t i = 0; i < programLengths.size(); ++i)
        board.stats[i + 2] = testing_support::statRecord(static_cast<uint8_t>(i + 2), 1,
                                                         std::string(programLengths[i], '\r'));
    return board;
}

// Slot 0 asks about a stat still to be added, the other slots about one already there, whose
// present record does not count against its own room. Slots 2 and 3 cover a replaced stat with and
// without another after it.
TEST(RecordRoom, IsWhatTheBoardLeavesBeforeItsRecordPasses32767Bytes) {
    const struct {
        std::vector<size_t> programs;
        int slot;
    } cases[] = {
        {{}, 0}, {{100}, 2}, {{100, 5000}, 3}, {{100, 5000}, 2}, {{100, 5000}, 0},
    };
    for (const auto& c : cases) {
        const world::Board board = boardWithStats(c.programs);
        const size_t room = statRecordRoom(board, c.slot);
        // A record of exactly that size fits; one byte more does not.
        world::Board filled = board;
        // The new stat goes into the first free slot: after two programs, slot 4.
        const int slot = c.slot == 0 ? static_cast<int>(c.programs.size()) + 2 : c.slot;
        // A record has 33 bytes before its program, so a program of room - 33 makes it exactly as
        // long as the room.
        filled.stats[slot] = testing_support::statRecord(9, 9, std::string(room - 33, 'x'));
        EXPECT_EQ(countedSize(filled), 32767u) << slot;
    }
}

// The programs alone take 33000 bytes, more than the limit, and the unsigned room must come out as
// 0, not wrap round. Slot 4 holds the 1000-byte program; with that one set aside there is room
// again.
TEST(RecordRoom, IsNoneOnABoardAlreadyFull) {
    const world::Board board = boardWithStats({16000, 16000, 1000});
    EXPECT_EQ(statRecordRoom(board, 0), 0u);
    EXPECT_GT(statRecordRoom(board, 4), 0u);
}

TEST(RecordRoom, TheLoneRoomIsThatOfABoardWithOnlyThePlayer) {
    EXPECT_EQ(program_editor::loneStatRecordRoom(), statRecordRoom(boardWithStats({}), 0));
}

// Four typed characters fit, the fifth is refused. A second Esc closes and drops the edits, unless
// the program was changed in between. The Space only dismisses the message: typed into the text,
// it would be all that Backspace removes, and "abcde" would still be too long.
TEST(ProgramEditor, AProgramTooLongForItsBoardIsRefusedOnClosing) {
    const world::StatRecord record = recordWith("ab\r");
    const size_t largest = record.size() + 2;  // two more bytes fit
    const struct {
        const char* name;
        std::string keys;
        bool closed;
        world::StatRecord result;
    } cases[] = {
        {"what fits", "<End>cd<Esc>", true, recordWith("abcd\r")},
        {"the refusal", "<End>cde<Esc>", false, record},
        {"Esc again keeps the old program", "<End>cde<Esc><Space><Esc>", true, record},
        {"shortened, it closes", "<End>cde<Esc><Space><Backspace><Esc>", true,
         recordWith("abcd\r")},
        {"an edit after the refusal asks again", "<End>cde<Esc><Space>f<Esc>", false, record},
    };
    for (const auto& c : cases) {
        const EditorRun run = runEditor(record, c.keys, largest);
        EXPECT_EQ(run.closed, c.closed) << c.name;
        if (c.closed) {
            EXPECT_EQ(run.record, c.result) << c.name;
        } else {
            // The rows are joined so that the message is found wherever it appears on the screen.
            std::string screen;
            for (int row = 1; row <= 25; ++row) screen += rowText(run.screen, row, 1, 80);
            EXPECT_THAT(screen, HasSubstr("The program is too long for its board:")) << c.name;
        }
    }
}

// The room of 10 is less than the 33 bytes before the program, so even the shortened record is
// past it. It closes without a refusal because it did not grow.
TEST(ProgramEditor, AProgramAlreadyPastTheRoomMayStillShrink) {
    const world::StatRecord record = recordWith("abcdef\r");
    const EditorRun run = runEditor(record, "<End><Backspace><Esc>", 10);
    ASSERT_TRUE(run.closed);
    EXPECT_EQ(run.record, recordWith("abcde\r"));
}

}  // namespace
