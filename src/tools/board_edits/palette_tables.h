// The three element palettes as data: each entry's key, label, sidebar row, element, glyph,
// colour rule and, for elements that carry a stat, the new stat's defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "world/format/model.h"

namespace tools {

enum class ColourRule {
    FIXED,     // the entry's own colour byte
    CURRENT,   // the current colour
    KEY_DOOR,  // white on the current colour's foreground hue
    EDGE,      // white on the current colour's background
};

// What a new stat of the element starts with; every other byte of the record is 0.
struct StatDefaults {
    int16_t cycle;
    uint8_t p1;
    uint8_t p2;
};

struct PaletteEntry {
    char key;  // upper case; typed keys are matched in either case
    const char* label;
    int row;
    uint8_t element;
    uint8_t glyph;
    ColourRule rule;
    uint8_t colour;  // the colour of a FIXED rule
    std::optional<StatDefaults> stat;
    bool glyphAlwaysInOwnColour = false;  // the Player and the Hole ignore the colour toggle
};

struct PaletteHeading {
    int row;
    const char* text;
};

struct Palette {
    std::span<const PaletteHeading> headings;
    std::span<const PaletteEntry> entries;
    int lastRow;  // the sidebar is blanked from row 5 to here
    // On a board holding 151 stats, a tile without a stat refuses every entry, not only
    // those that would add a stat.
    bool fullBoardRefusesEveryEntry;
};

extern const Palette ITEM_PALETTE;
extern const Palette CREATURE_PALETTE;
extern const Palette TERRAIN_PALETTE;

// The entry whose key is the typed character, either case; nothing when none is.
const PaletteEntry* findPaletteEntry(const Palette& palette, uint8_t typed);

uint8_t keyDoorColour(uint8_t current);
uint8_t edgeColour(uint8_t current);
// The entry's colour by its rule, for the given current colour.
uint8_t defaultColour(const PaletteEntry& entry, uint8_t current);

// A new stat record of the entry's defaults at (0, 0): 33 bytes, no program.
world::StatRecord newStatRecord(const StatDefaults& defaults);

// The Player entry: the player's old tile becomes Empty in colour 0, the player stands on
// (x, y) in colour 0x1F, and a stat that tile had goes.
void movePlayerTo(world::Board& board, int x, int y);

}  // namespace tools
