// The three palettes as they are meant to be, entry by entry, for the tests that place them.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "tools/palettes.h"

namespace tools_test {

// Names a palette in the test tables, so that one table can mix all three. A new value needs a
// case in each of the three switches below.
enum class Which { ITEM, CREATURE, TERRAIN };

inline const char* nameOf(Which which) {
    switch (which) {
        case Which::ITEM: return "Item";
        case Which::CREATURE: return "Creature";
        case Which::TERRAIN: return "Terrain";
    }
    // Reached only by a value that is no enumerator; the function must still return something.
    return "";
}

// The three commands take the same arguments, so a table-driven test can pick one at run time.
// Tests bound to a single palette pass the command itself to ToolRun::run instead.
inline void runCommand(Which which, platform::Machine& m, world::Session& s,
                       music::MusicTesterState& music) {
    switch (which) {
        case Which::ITEM: tools::itemPaletteCommand(m, s, music); break;
        case Which::CREATURE: tools::creaturePaletteCommand(m, s, music); break;
        case Which::TERRAIN: tools::terrainPaletteCommand(m, s, music); break;
    }
}

inline const tools::Palette& paletteOf(Which which) {
    switch (which) {
        case Which::ITEM: return tools::ITEM_PALETTE;
        case Which::CREATURE: return tools::CREATURE_PALETTE;
        case Which::TERRAIN: return tools::TERRAIN_PALETTE;
    }
    return tools::ITEM_PALETTE;
}

// The stat fields that differ between entries. Position comes from the cursor, and the remaining
// fields are expected to keep the defaults of StatSpec.
struct Defaults {
    int cycle, p1, p2;
};

// One entry as the palettes are meant to hold it. `colour` is the colour placed with default
// colours on while the current colour is 0x4E (yellow on red): the current colour itself,
// 0x6F for the key-door rule and 0x4F for the edge rule.
struct EntryCase {
    Which palette;
    // Upper case or a digit; the placement test also types the lower-case form. Keys need to be
    // unique only within a palette: 'S' is Scroll, Segment and Solid.
    char key;
    // Also the source of the test's name, so within a palette two labels must still differ once
    // everything but letters and digits is dropped.
    const char* label;
    // The screen row, which also decides the colour of the key box: even and odd rows differ.
    int row;
    uint8_t element;
    uint8_t glyph;
    uint8_t colour;
    // Empty when the placed tile gets no new stat. The Player is listed so too, since it keeps its
    // own slot and is checked apart.
    std::optional<Defaults> stat;
    // Having a stat does not imply an editor: the Hole has one and an empty title. Tests append
    // <Esc> to their keys by this field, so a wrong title here leaves a key over or an editor
    // open.
    const char* editorTitle;  // the stat editor's title; empty when no editor opens
};

inline void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << nameOf(c.palette) << " " << c.label;
}

// Background 4 and foreground E. The literals 0x6F and 0x4F in the table were worked out from it:
// 6 is E without its bit of value 8, and 4 is the background kept under a foreground of F.
// Changing this value means changing those entries as well.
constexpr uint8_t CURRENT = 0x4E;
// Each entry becomes one instance of every PaletteEntries test. The gaps in the row numbers are
// the heading rows, for example 17 and 20 in the Item palette. Glyphs are screen character codes,
// written as characters where that reads better.
inline const EntryCase ENTRIES[] = {
    {Which::ITEM, 'Z', "Player", 6, 4, 2, 0x1F, std::nullopt, ""},
    {Which::ITEM, 'A', "Ammo", 7, 5, 132, 0x03, std::nullopt, ""},
    {Which::ITEM, 'T', "Torch", 8, 6, 157, 0x06, std::nullopt, ""},
    {Which::ITEM, 'G', "Gem", 9, 7, 4, CURRENT, std::nullopt, ""},
    {Which::ITEM, 'K', "Key", 10, 8, 12, CURRENT, std::nullopt, ""},
    {Which::ITEM, 'D', "Door", 11, 9, 10, 0x6F, std::nullopt, ""},
    {Which::ITEM, 'S', "Scroll", 12, 10, 232, 0x0F, Defaults{1, 0, 0}, "Scroll"},
    {Which::ITEM, 'P', "Passage", 13, 11, 240, 0x6F, Defaults{0, 0, 0}, "Passage"},
    {Which::ITEM, 'U', "Duplicator", 14, 12, 250, 0x0F, Defaults{1, 0, 4}, "Duplicator"},
    {Which::ITEM, 'B', "Bomb", 15, 13, 11, CURRENT, Defaults{6, 0, 0}, "Bomb"},
    {Which::ITEM, 'E', "Energizer", 16, 14, 127, 0x05, std::nullopt, ""},
    {Which::ITEM, '1', "Clockwise", 18, 16, '/', CURRENT, Defaults{1, 0, 0}, "Clockwise Conveyor"},
    {Which::ITEM, '2', "Counter", 19, 17, 92, CURRENT, Defaults{1, 0, 0},
     "Counter-clockwise Conveyor"},
    {Which::ITEM, 'X', "Board edge", 21, 1, 'E', 0x4F, std::nullopt, ""},

    {Which::CREATURE, 'B', "Bear", 6, 34, 153, 0x06, Defaults{3, 4, 0}, "Bear"},
    {Which::CREATURE, 'R', "Ruffian", 7, 35, 5, 0x05, Defaults{3, 4, 4}, "Ruffian"},
    {Which::CREATURE, 'O', "Object", 8, 36, 2, CURRENT, Defaults{1, 2, 0}, "Object"},
    {Which::CREATURE, 'V', "Slime", 9, 37, '*', CURRENT, Defaults{3, 0, 4}, "Slime"},
    {Which::CREATURE, 'Y', "Shark", 10, 38, '^', 0x17, Defaults{3, 4, 0}, "Shark"},
    {Which::CREATURE, 'G', "Spinning gun", 11, 39, 24, CURRENT, Defaults{3, 4, 4}, "Spinning Gun"},
    {Which::CREATURE, 'P', "Pusher", 12, 40, 16, CURRENT, Defaults{4, 0, 0}, "Pusher"},
    {Which::CREATURE, 'L', "Lion", 14, 41, 234, 0x0C, Defaults{2, 4, 0}, "Lion"},
    {Which::CREATURE, 'T', "Tiger", 15, 42, 227, 0x0B, Defaults{2, 4, 4}, "Tiger"},
    {Which::CREATURE, 'H', "Head", 17, 44, 233, CURRENT, Defaults{2, 4, 4}, "Centipede Head"},
    {Which::CREATURE, 'S', "Segment", 18, 45, 'O', CURRENT, Defaults{2, 0, 0}, "Centipede Segment"},
    {Which::CREATURE, 'U', "Bullet", 20, 18, 248, 0x0F, Defaults{1, 1, 0}, "Bullet"},
    {Which::CREATURE, 'A', "Star", 21, 15, 124, 0x0F, Defaults{1, 1, 0}, "Star"},

    {Which::TERRAIN, 'W', "Water", 6, 19, 176, 0xF9, std::nullopt, ""},
    {Which::TERRAIN, 'F', "Forest", 7, 20, 176, 0x20, std::nullopt, ""},
    {Which::TERRAIN, 'S', "Solid", 9, 21, 219, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'N', "Normal", 10, 22, 178, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'B', "Breakable", 11, 23, 177, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'O', "Boulder", 12, 24, 254, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, '1', "Slider (NS)", 13, 25, 18, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, '2', "Slider (EW)", 14, 26, 29, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'A', "Fake", 15, 27, 178, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'I', "Invisible", 16, 28, 0, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'L', "Blink wall", 17, 29, 206, CURRENT, Defaults{1, 4, 4}, "Blink Wall"},
    {Which::TERRAIN, 'T', "Transporter", 18, 30, '<', CURRENT, Defaults{2, 0, 0}, "Transporter"},
    {Which::TERRAIN, 'R', "Ricochet", 19, 32, '*', 0x0A, std::nullopt, ""},
    {Which::TERRAIN, 'E', "Hole", 21, 0, 0, 0x00, Defaults{1, 0, 0}, ""},
    {Which::TERRAIN, 'M', "Monitor", 22, 3, 'M', 0x4F, Defaults{1, 0, 0}, "Monitor"},
    {Which::TERRAIN, 'V', "Vert. BW Ray", 23, 43, 186, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'H', "Hori. BW Ray", 24, 33, 205, CURRENT, std::nullopt, ""},
};

// Tests ask this because the Player breaks the common pattern: it keeps 0x1F with default colours
// off, and placing it moves the existing stat instead of adding one.
inline bool isPlayerEntry(const EntryCase& c) {
    return c.palette == Which::ITEM && c.key == 'Z';
}

}  // namespace tools_test
