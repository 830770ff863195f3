// What joins a board to the others: its four exits and its passages, read from its record's
// settings and stats alone, so that a map of the whole world decodes no tile layer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace world_map {

// The sides of a board in the order of its exits.
enum Side : uint8_t { NORTH = 0, SOUTH = 1, WEST = 2, EAST = 3 };
constexpr std::array<Side, 4> SIDES = {NORTH, SOUTH, WEST, EAST};

Side opposite(Side side);
// "north", "south", "west", "east".
const char* sideName(Side side);
// The step from a board to its neighbour on the side: columns grow east, rows south.
int columnStep(Side side);
int rowStep(Side side);

struct Passage {
    int x = 0;  // the passage's cell, 1..60 and 1..25
    int y = 0;
    uint8_t colour = 0;   // of its tile
    int destination = 0;  // the board it leads to
};

struct BoardLinks {
    bool readable = false;           // false for a damaged record: nothing is known of it
    std::array<uint8_t, 4> exits{};  // by Side; 0 for no exit
    std::vector<Passage> passages;   // in stat order

    uint8_t exit(Side side) const { return exits[side]; }
};

// The links of the board record at the start of `record`; not readable when it is damaged.
// A passage is a stat on a passage tile; its destination is the stat's third parameter.
BoardLinks readBoardLinks(std::string_view record);

}  // namespace world_map
