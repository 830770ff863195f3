// A new world on a headless machine for driving the palettes and the stat editor, and an
// independent reader of the world files they lead to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "music/music_tester.h"
#include "platform/headless/headless_machine.h"
#include "support/world_builder.h"
#include "world/session/session.h"

namespace tools_test {

struct ToolRun {
    // A new world (the player at 30, 13), the cursor at (x, y), the screen as start-up leaves it.
    explicit ToolRun(std::string_view keys, int x = 10, int y = 5);

    // Runs the call (with the run's music tester state when it takes one); false when the key
    // script ran out while the call was still waiting.
    template <typename Call>
    bool run(Call call) {
        try {
            if constexpr (std::is_invocable_v<Call, platform::Machine&, world::Session&,
                                              music::MusicTesterState&>)
                call(m, s, music);
            else
                call(m, s);
            return true;
        } catch (const platform::ProgramEnd&) {
            return false;
        }
    }

    std::string shown(int row, int col, int length) const;
    platform::Cell shownCell(int row, int col) const;

    platform::HeadlessMachine m;
    world::Session s;
    music::MusicTesterState music;
};

// The cell of the board at (x, y).
inline int cellAt(int x, int y) {
    return world::tileIndex(x, y);
}

// Puts an element with a stat on (x, y); the slot it took.
int putStat(world::Board& board, int x, int y, uint8_t element, const world::StatRecord& record);
// Fills the board with objects in rows 1.. until it holds `count` stats.
void fillWithObjects(world::Board& board, int count);

// A world file read back by this reader alone: the tiles and stat records of each board.
struct SavedBoard {
    std::string bytes;  // the whole record, its size word included
    std::string title;
    std::vector<uint8_t> element;  // cells 1..1500 at index 0..1499
    std::vector<uint8_t> colour;
    std::vector<std::string> stats;  // each record's 33 bytes and program
};
std::vector<SavedBoard> readSavedWorld(const std::string& bytes);

// 16-bit little-endian signed field at a 1-based position of a record.
int fieldWord(const std::string& record, int position);
int fieldByte(const std::string& record, int position);

}  // namespace tools_test
