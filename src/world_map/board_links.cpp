/*
 * Turns one board record into its exits and passages, and holds the side arithmetic that placing
 * boards and moving between them share. The outline is decoded once and its values copied out; the
 * helpers keep no state.
 */
#include "world_map/board_links.h"

#include "world/format/board_record.h"

namespace world_map {

Side opposite(Side side) {
    switch (side) {
        case NORTH: return SOUTH;
        case SOUTH: return NORTH;
        case WEST: return EAST;
        case EAST: return WEST;
    }
    // Only a value outside the four enumerators gets here.
    return side;
}

const char* sideName(Side side) {
    constexpr const char* NAMES[] = {"north", "south", "west", "east"};
    // The enumerator's value is the index, so the names must keep the order of Side.
    return NAMES[side];
}

int columnStep(Side side) {
    return side == EAST ? 1 : side == WEST ? -1 : 0;
}

int rowStep(Side side) {
    return side == SOUTH ? 1 : side == NORTH ? -1 : 0;
}

BoardLinks readBoardLinks(std::string_view record) {
    const world::Parsed<world::BoardOutline> outline = world::decodeBoardOutline(record);
    BoardLinks links;
    if (!outline) return links;
    links.readable = true;
    links.exits = outline->settings.exits;
    for (const world::BoardOutline::StatOnTile& stat : outline->stats) {
        if (stat.element != world::PASSAGE) continue;
        links.passages.push_back({world::statByte(stat.record, world::statfield::X),
                                  world::statByte(stat.record, world::statfield::Y), stat.colour,
                                  world::statByte(stat.record, world::statfield::P3)});
    }
    return links;
}

}  // namespace world_map
