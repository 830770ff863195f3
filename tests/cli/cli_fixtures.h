// Worlds built for the tools' tests, the tools run in the test program, and pictures read back
// and compared with glyphs of a font, worked out here independently of the program's raster.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/world_builder.h"
#include "world/format/elements.h"

namespace cli_test {

// --- Worlds.
using Tile = testing_support::PlacedTile;
using testing_support::runsWith;

// The game's world files (*.ZZT) beside the checkout; none when they are not there.
std::vector<std::filesystem::path> realWorlds();

// A stat record with the fields the tests set, 1-based positions as in the file.
std::string statAt(uint8_t x, uint8_t y, const std::string& program = {});
std::string withByte(std::string record, int position, uint8_t value);
std::string withWord(std::string record, int position, int16_t value);

using world::OBJECT;
using world::PASSAGE;
using world::PLAYER;

// A board a check finds nothing wrong with: the player at (30, 13) on its tile, and the given
// tiles and stats (after the player's) besides.
testing_support::BoardSpec playableBoard(const std::string& title, std::vector<Tile> tiles = {},
                                         std::vector<std::string> stats = {});

// --- Running a tool in the test program.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};
// Runs `quillan ARGUMENTS...` as the program's dispatch does; --sidebar takes
// a sidebar of blanks in colour 0x4E, so that a test sees where it went.
ToolRun runTool(const std::vector<std::string>& arguments);
constexpr uint8_t SIDEBAR_MARK = 0x4E;

// --- Pictures.
struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Reads a PNG file with libpng; an empty picture when it is none.
RgbPicture readPng(const std::string& path);

using FontBytes = std::array<uint8_t, 3584>;
FontBytes standardFontBytes();  // assets/STANDARD.CHR, read directly

// Empty when the text cell at (row, col) of the picture, drawn at `scale`, shows `ch` in the
// colours of `attr` (blinking cells in their visible phase) in the font; otherwise the first
// pixel that differs.
std::string cellMismatch(const RgbPicture& picture, int scale, int row, int col, uint8_t ch,
                         uint8_t attr, const FontBytes& font);

}  // namespace cli_test
