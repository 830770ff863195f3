// What the editor keeps beside the world while it runs: the cursor, the colour and pattern,
// the buffer slots, the options of the configuration file and the working font. None of it
// is part of a world file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "font/glyphs/font.h"
#include "world/format/model.h"

namespace world {

struct BufferSlot {
    uint8_t element = EMPTY;
    uint8_t colour = 0;
    std::optional<StatRecord> stat;
};

struct Settings {
    bool worldNameIsFilename = true;
    bool enterGrabs = true;
    uint8_t charForEmpty = 0;
    uint8_t charForInvisible = 176;
    std::string standardBoard;  // empty = none
};

// The font the world's font program holds as far as this run knows, as last read from it or
// written to it: what the world shows when it is opened again. `program` is the host path of
// that font program; empty for a world that names none, whose font is the standard font.
struct SavedFont {
    std::string program;
    font::Font font{};
};

constexpr int FIRST_SLOT_PATTERN = 7;  // patterns 7..15 are buffer slots 1..9
constexpr int SLOT_COUNT = 9;
constexpr int LAST_PATTERN = 15;

struct EditorState {
    int x = 30;
    int y = 13;
    uint8_t colour = 15;
    int pattern = 0;
    platform::IntIndexed<BufferSlot, SLOT_COUNT + 1> slots{};  // 1..9
    bool drawMode = false;
    bool defaultColours = true;
    Settings settings;
    font::Font workingFont{};
    SavedFont savedFont;  // the working font differs from it while font changes are unsaved
    bool compatibilityMode = false;
};

}  // namespace world
