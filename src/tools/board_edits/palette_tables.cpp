/*
 * Holds the three palettes as constant tables and turns a chosen entry into what goes on the
 * board. A typed key leads to an entry, the entry's rule and the current colour give the tile's
 * colour, and its stat defaults give a new stat record. Moving the player is separate, because the
 * board keeps the player's stat in a fixed slot that has to follow the tile.
 */
#include "tools/board_edits/palette_tables.h"

#include "platform/attributes.h"

namespace tools {

namespace {

using enum ColourRule;
using enum world::Element;

// White on blue, shared by the palette row and movePlayerTo so that both show the same player.
constexpr uint8_t PLAYER_COLOUR = 0x1F;

// Each row: key, label, row, element id, glyph, colour rule, fixed colour, stat defaults
// (cycle, P1, P2).

constexpr PaletteHeading ITEM_HEADINGS[] = {{5, "Items:"}, {17, "Conveyors:"}, {20, "Special:"}};
// Keys must be unique within a table, as the lookup takes the first match, and must be capitals or
// digits. Entries skip the heading rows, here 5, 17 and 20. Passage's {0, 0, 0} is not the same as
// std::nullopt: it still describes a stat, one with cycle 0.
constexpr PaletteEntry ITEM_ENTRIES[] = {
    {'Z', "Player", 6, PLAYER, 2, FIXED, PLAYER_COLOUR, std::nullopt, true},
    {'A', "Ammo", 7, AMMO, 132, FIXED, 0x03, std::nullopt},
    {'T', "Torch", 8, TORCH, 157, FIXED, 0x06, std::nullopt},
    {'G', "Gem", 9, GEM, 4, CURRENT, 0, std::nullopt},
    {'K', "Key", 10, KEY, 12, CURRENT, 0, std::nullopt},
    {'D', "Door", 11, DOOR, 10, KEY_DOOR, 0, std::nullopt},
    {'S', "Scroll", 12, SCROLL, 232, FIXED, 0x0F, StatDefaults{1, 0, 0}},
    {'P', "Passage", 13, PASSAGE, 240, KEY_DOOR, 0, StatDefaults{0, 0, 0}},
    {'U', "Duplicator", 14, DUPLICATOR, 250, FIXED, 0x0F, StatDefaults{1, 0, 4}},
    {'B', "Bomb", 15, BOMB, 11, CURRENT, 0, StatDefaults{6, 0, 0}},
    {'E', "Energizer", 16, ENERGIZER, 127, FIXED, 0x05, std::nullopt},
    {'1', "Clockwise", 18, CLOCKWISE_CONVEYOR, '/', CURRENT, 0, StatDefaults{1, 0, 0}},
    {'2', "Counter", 19, COUNTER_CLOCKWISE_CONVEYOR, 92, CURRENT, 0, StatDefaults{1, 0, 0}},
    {'X', "Board edge", 21, BOARD_EDGE, 'E', EDGE, 0, std::nullopt},
};

constexpr PaletteHeading CREATURE_HEADINGS[] = {
    {5, "Creatures:"}, {13, "Beasts:"}, {16, "Centipedes:"}, {19, "Projectiles:"}};
// Keys repeat between tables: 'B' is Bear here, Bomb among the items and Breakable among the
// terrains, so a key means something only together with its palette.
constexpr PaletteEntry CREATURE_ENTRIES[] = {
    {'B', "Bear", 6, BEAR, 153, FIXED, 0x06, StatDefaults{3, 4, 0}},
    {'R', "Ruffian", 7, RUFFIAN, 5, FIXED, 0x05, StatDefaults{3, 4, 4}},
    {'O', "Object", 8, OBJECT, 2, CURRENT, 0, StatDefaults{1, 2, 0}},
    {'V', "Slime", 9, SLIME, '*', CURRENT, 0, StatDefaults{3, 0, 4}},
    {'Y', "Shark", 10, SHARK, '^', FIXED, 0x17, StatDefaults{3, 4, 0}},
    {'G', "Spinning gun", 11, SPINNING_GUN, 24, CURRENT, 0, StatDefaults{3, 4, 4}},
    {'P', "Pusher", 12, PUSHER, 16, CURRENT, 0, StatDefaults{4, 0, 0}},
    {'L', "Lion", 14, LION, 234, FIXED, 0x0C, StatDefaults{2, 4, 0}},
    {'T', "Tiger", 15, TIGER, 227, FIXED, 0x0B, StatDefaults{2, 4, 4}},
    {'H', "Head", 17, CENTIPEDE_HEAD, 233, CURRENT, 0, StatDefaults{2, 4, 4}},
    {'S', "Segment", 18, CENTIPEDE_SEGMENT, 'O', CURRENT, 0, StatDefaults{2, 0, 0}},
    {'U', "Bullet", 20, BULLET, 248, FIXED, 0x0F, StatDefaults{1, 1, 0}},
    {'A', "Star", 21, STAR, 124, FIXED, 0x0F, StatDefaults{1, 1, 0}},
};

constexpr PaletteHeading TERRAIN_HEADINGS[] = {{5, "Terrains:"}, {8, "Walls:"}, {20, "Special:"}};
// The colour column counts only in FIXED rows; the 0 in the other rows is a filler that
// defaultColour does not read. The Hole's 0x00 is a real colour.
constexpr PaletteEntry TERRAIN_ENTRIES[] = {
    {'W', "Water", 6, WATER, 176, FIXED, 0xF9, std::nullopt},
    {'F', "Forest", 7, FOREST, 176, FIXED, 0x20, std::nullopt},
    {'S', "Solid", 9, SOLID_WALL, 219, CURRENT, 0, std::nullopt},
    {'N', "Normal", 10, NORMAL_WALL, 178, CURRENT, 0, std::nullopt},
    {'B', "Breakable", 11, BREAKABLE_WALL, 177, CURRENT, 0, std::nullopt},
    {'O', "Boulder", 12, BOULDER, 254, CURRENT, 0, std::nullopt},
    {'1', "Slider (NS)", 13, NORTH_SOUTH_SLIDER, 18, CURRENT, 0, std::nullopt},
    {'2', "Slider (EW)", 14, EAST_WEST_SLIDER, 29, CURRENT, 0, std::nullopt},
    {'A', "Fake", 15, FAKE_WALL, 178, CURRENT, 0, std::nullopt},
    {'I', "Invisible", 16, INVISIBLE_WALL, 0, CURRENT, 0, std::nullopt},
    {'L', "Blink wall", 17, BLINK_WALL, 206, CURRENT, 0, StatDefaults{1, 4, 4}},
    {'T', "Transporter", 18, TRANSPORTER, '<', CURRENT, 0, StatDefaults{2, 0, 0}},
    {'R', "Ricochet", 19, RICOCHET, '*', FIXED, 0x0A, std::nullopt},
    // The Hole: an Empty tile that carries a stat.
    {'E', "Hole", 21, EMPTY, 0, FIXED, 0x00, StatDefaults{1, 0, 0}, true},
    {'M', "Monitor", 22, MONITOR, 'M', EDGE, 0, StatDefaults{1, 0, 0}},
    {'V', "Vert. BW Ray", 23, VERTICAL_BLINK_RAY, 186, CURRENT, 0, std::nullopt},
    {'H', "Hori. BW Ray", 24, HORIZONTAL_BLINK_RAY, 205, CURRENT, 0, std::nullopt},
};

}  // namespace

// The number in each palette equals the last row its entries use: 21, 21 and 24. Keep it in step
// when a table grows.
const Palette ITEM_PALETTE{ITEM_HEADINGS, ITEM_ENTRIES, 21, false};
const Palette CREATURE_PALETTE{CREATURE_HEADINGS, CREATURE_ENTRIES, 21, true};
const Palette TERRAIN_PALETTE{TERRAIN_HEADINGS, TERRAIN_ENTRIES, 24, true};

const PaletteEntry* findPaletteEntry(const Palette& palette, uint8_t typed) {
    // 'b' (98) becomes 'B' (66); digits and other characters are compared as typed.
    const uint8_t key = typed >= 'a' && typed <= 'z' ? static_cast<uint8_t>(typed - 32) : typed;
    for (const PaletteEntry& entry : palette.entries)
        if (static_cast<uint8_t>(entry.key) == key) return &entry;
    // No entry has this key, so callers must test the result before using it.
    return nullptr;
}

uint8_t keyDoorColour(uint8_t current) {
    // The remainder drops the background and the bright bit: 0x1E and 0x06 both leave 6, giving
    // 0x6F, white on that hue.
    return platform::makeAttribute(platform::WHITE, current % 8);
}

uint8_t edgeColour(uint8_t current) {
    // Here the background survives instead: 0x1E has background 1 and gives 0x1F.
    return platform::makeAttribute(platform::WHITE, platform::backgroundOf(current));
}

uint8_t defaultColour(const PaletteEntry& entry, uint8_t current) {
    switch (entry.rule) {
        case FIXED: return entry.colour;
        case CURRENT: return current;
        case KEY_DOOR: return keyDoorColour(current);
        case EDGE: return edgeColour(current);
    }
    // Reached only when the rule matches none of the cases above.
    return current;
}

world::StatRecord newStatRecord(const StatDefaults& defaults) {
    // Zero-filled first, so fields not set below start at 0. A Ruffian's {3, 4, 4} then sets cycle
    // 3, P1 4 and P2 4.
    world::StatRecord record(world::statfield::HEADER_SIZE, '\0');
    world::setStatWord(record, world::statfield::CYCLE, defaults.cycle);
    world::setStatByte(record, world::statfield::P1, defaults.p1);
    world::setStatByte(record, world::statfield::P2, defaults.p2);
    return record;
}

// Keeps the player's tile, the stat index at that tile and the position inside the stat in
// agreement. The position (x, y) must be on the board, since it is not checked here. The old
// position is read from the stat before the new one overwrites it.
void movePlayerTo(world::Board& board, int x, int y) {
    using namespace world;
    // A reference to the slot itself, so that the assignment in the else branch fills the board's
    // own entry.
    std::optional<StatRecord>& player = board.stats[PLAYER_SLOT];
    if (player) {
        // The element under the player is not put back. A position off the board (possible
        // only from a file) has no tile to clear.
        const int x0 = statByte(*player, statfield::X);
        const int y0 = statByte(*player, statfield::Y);
        if (x0 >= 1 && x0 <= BOARD_WIDTH && y0 >= 1 && y0 <= BOARD_HEIGHT) {
            const int old = tileIndex(x0, y0);
            board.element[old] = EMPTY;
            board.colour[old] = 0;
            board.statIndex[old] = 0;
        }
    } else {
        // A board read without any stat gets the player's stat it lacked.
        player = playerStat();
        ++board.statCount;
    }
    const int cell = tileIndex(x, y);
    // Another stat on the target tile is removed, or it would be left without a tile. The player's
    // own must stay, as its record is updated below.
    if (board.statIndex[cell] != PLAYER_SLOT) removeStatAt(board, cell);
    board.element[cell] = PLAYER;
    board.colour[cell] = PLAYER_COLOUR;
    board.statIndex[cell] = PLAYER_SLOT;
    // Columns up to 60 and rows up to 25 fit a byte.
    setStatByte(*player, statfield::X, static_cast<uint8_t>(x));
    setStatByte(*player, statfield::Y, static_cast<uint8_t>(y));
}

}  // namespace tools
