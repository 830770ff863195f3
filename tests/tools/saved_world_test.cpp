// What the palettes and the stat editor leave in a saved world file, read back by a reader of
// the tests' own: every entry of the three palettes on a new world, and a stat edited on a
// real world of the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "palette_expectations.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "tools/stat_editor.h"
#include "tools_fixture.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

using namespace world;
using namespace tools_test;

// Each entry gets a cell of its own in rows 2.. (column 2 + 3 × its number, by rows of 15).
struct Spot {
    int x, y;
};
Spot spotOf(size_t i) {
    return {2 + 3 * static_cast<int>(i % 15), 2 + 2 * static_cast<int>(i / 15)};
}

// The editor, where one opens, is left from its last row with a number typed: Parameter 3
// for most elements, the position in program for Objects and Scrolls.
constexpr const char* TYPED = "<End><Enter><Del><Del><Del><Del><Del><Del>33<Enter><Esc>";
bool editsProgram(const EntryCase& c) {
    return c.element == OBJECT || c.element == 10;
}

const std::string* statAt(const SavedBoard& board, int x, int y) {
    for (const std::string& record : board.stats)
        if (fieldByte(record, 1) == x && fieldByte(record, 2) == y) return &record;
    return nullptr;
}

TEST(SavedWorld, EveryPaletteEntryIsSavedAsPlacedAndEdited) {
    for (const bool defaultColours : {true, false}) {
        SCOPED_TRACE(defaultColours ? "default colours on" : "default colours off");
        testing_support::TempDir dir;
        std::string keys;
        for (const EntryCase& c : ENTRIES)
            keys += std::string(1, c.key) + (*c.editorTitle ? TYPED : "") + "<Wait:10>";
        ToolRun t(keys + "<Wait:10>");
        t.s.editor.colour = CURRENT;
        t.s.editor.defaultColours = defaultColours;
        for (size_t i = 0; i < std::size(ENTRIES); ++i) {
            t.s.editor.x = spotOf(i).x;
            t.s.editor.y = spotOf(i).y;
            ASSERT_TRUE(t.run([&](auto& m, auto& s, auto& music) {
                runCommand(ENTRIES[i].palette, m, s, music);
            }));
        }
        ASSERT_TRUE(t.run([](auto& m, auto& s) { ASSERT_TRUE(saveWorld(m, s, "PLACED.ZZT")); }));

        const std::vector<SavedBoard> boards =
            readSavedWorld(testing_support::readFile("PLACED.ZZT"));
        ASSERT_EQ(boards.size(), 1u);
        const SavedBoard& board = boards[0];
        EXPECT_EQ(board.element[tileIndex(30, 13) - 1], EMPTY) << "the player moved away";
        EXPECT_EQ(board.colour[tileIndex(30, 13) - 1], 0);
        size_t withStats = 1;  // the player
        for (size_t i = 0; i < std::size(ENTRIES); ++i) {
            const EntryCase& c = ENTRIES[i];
            SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.label);
            const auto [x, y] = spotOf(i);
            const size_t cell = static_cast<size_t>(tileIndex(x, y) - 1);
            EXPECT_EQ(board.element[cell], c.element);
            EXPECT_EQ(board.colour[cell], defaultColours || isPlayerEntry(c) ? c.colour : CURRENT);
            const std::string* record = statAt(board, x, y);
            if (isPlayerEntry(c)) {
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(*record, board.stats[0]) << "the player's stat comes first";
                continue;
            }
            if (!c.stat) {
                EXPECT_EQ(record, nullptr);
                continue;
            }
            ++withStats;
            ASSERT_NE(record, nullptr);
            const bool edited = *c.editorTitle != '\0';
            testing_support::StatSpec expected{.x = static_cast<uint8_t>(x),
                                               .y = static_cast<uint8_t>(y),
                                               .cycle = static_cast<int16_t>(c.stat->cycle),
                                               .p1 = static_cast<uint8_t>(c.stat->p1),
                                               .p2 = static_cast<uint8_t>(c.stat->p2)};
            if (edited && editsProgram(c)) expected.programPosition = 33;
            if (edited && !editsProgram(c)) expected.p3 = 33;
            EXPECT_EQ(*record, testing_support::statRecord(expected));
        }
        EXPECT_EQ(board.stats.size(), withStats);
    }
}

// A copy of a world of the game in a fresh folder; empty when the worlds are not at hand.
std::string copyOfGameWorld(const std::string& name) {
    const std::filesystem::path source = std::filesystem::path(QUILLAN_SHARED_WORLDS) / name;
    if (!std::filesystem::exists(source)) return {};
    const std::string bytes = testing_support::readFile(source.string());
    testing_support::writeFile(name, bytes);
    return bytes;
}

TEST(SavedWorld, AStatEditedOnAGameWorldChangesOnlyTheFieldTyped) {
    for (const char* name : {"TOWN.ZZT", "TIMMY.ZZT"}) {
        SCOPED_TRACE(name);
        testing_support::TempDir dir;
        const std::string original = copyOfGameWorld(name);
        SKIP_WITHOUT_WORLDS(!original.empty())
            << "the game's worlds are not in " << QUILLAN_SHARED_WORLDS;

        ToolRun t(
            "<End><Up><Up><Enter><Del><Del><Del>"
            "199<Enter><Esc><Wait:10>");
        t.s.editor.settings.worldNameIsFilename = false;
        ASSERT_TRUE(t.run([&](auto& m, auto& s) { ASSERT_TRUE(loadWorld(m, s, name)); }));
        // The first stat after the player that stands on the board, with Parameter 1 two rows
        // above the last (not an Object or Scroll, whose last row is the position in program)
        // and a firing rate left as it is (not a spinning gun or tiger, whose rate is packed).
        int slot = 0;
        for (int k = 2; k <= MAX_STATS && slot == 0; ++k) {
            const auto& record = t.s.board.stats[k];
            if (!record) continue;
            const int x = statByte(*record, world::statfield::X),
                      y = statByte(*record, world::statfield::Y);
            if (x < 1 || x > BOARD_WIDTH || y < 1 || y > BOARD_HEIGHT) continue;
            const uint8_t element = t.s.board.element[tileIndex(x, y)];
            if (element == OBJECT || element == 10 || element == 39 || element == 42) continue;
            if (t.s.board.statIndex[tileIndex(x, y)] != k) continue;
            if (statByte(*record, world::statfield::P1) == 199) continue;
            slot = k;
            t.s.editor.x = x;
            t.s.editor.y = y;
        }
        ASSERT_NE(slot, 0) << "no stat to edit on the starting board";
        const StatRecord before = *t.s.board.stats[slot];
        ASSERT_TRUE(t.run(tools::editStat));
        ASSERT_TRUE(t.run([](auto& m, auto& s) { ASSERT_TRUE(saveWorld(m, s, "EDITED.ZZT")); }));

        // The open board is written afresh, the others are copied: the open one is compared
        // by content, the others byte for byte.
        const std::vector<SavedBoard> boards =
            readSavedWorld(testing_support::readFile("EDITED.ZZT"));
        const std::vector<SavedBoard> old = readSavedWorld(original);
        ASSERT_EQ(boards.size(), old.size());
        const int open = t.s.world.currentBoard;
        for (size_t b = 0; b < boards.size(); ++b) {
            SCOPED_TRACE("board " + std::to_string(b));
            if (static_cast<int>(b) != open) {
                EXPECT_EQ(boards[b].bytes, old[b].bytes);
                continue;
            }
            EXPECT_EQ(boards[b].title, old[b].title);
            EXPECT_EQ(boards[b].element, old[b].element);
            EXPECT_EQ(boards[b].colour, old[b].colour);
            ASSERT_EQ(boards[b].stats.size(), old[b].stats.size());
            for (size_t k = 0; k < boards[b].stats.size(); ++k) {
                std::string expected = old[b].stats[k];
                if (static_cast<int>(k) + 1 == slot) {
                    EXPECT_EQ(expected, before) << "the stat edited is the one in the file";
                    expected[world::statfield::P1 - 1] = static_cast<char>(199);
                }
                EXPECT_EQ(boards[b].stats[k], expected) << "stat " << k + 1;
            }
        }
    }
}

}  // namespace
