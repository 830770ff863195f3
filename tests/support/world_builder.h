// Builds world files and board records byte by byte, independently of the program's own
// writer, so that reader tests state exactly the bytes they feed in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct TileRun {
    uint8_t count;
    uint8_t element;
    uint8_t colour;
};

// Runs covering the 1500 tiles with one element and colour: five of 255 and one of 225.
std::vector<TileRun> uniformRuns(uint8_t element, uint8_t colour);

// A tile of the board at (x, y), 1-based.
struct PlacedTile {
    int x, y;
    uint8_t element, colour;
};

// Runs for a board that is empty (or all `fillElement` in `fillColour`) but for the tiles.
std::vector<TileRun> runsWith(const std::vector<PlacedTile>& tiles, uint8_t fillElement = 0,
                              uint8_t fillColour = 0);

// The runs of a board's 60 x 25 cells (element, colour), row by row, each of at most 255.
std::vector<TileRun> runsOf(const std::array<std::pair<uint8_t, uint8_t>, 1500>& cells);

// The fields of a stat record; every byte not named here is 0.
struct StatSpec {
    uint8_t x = 0, y = 0;
    int16_t xStep = 0, yStep = 0, cycle = 0;
    uint8_t p1 = 0, p2 = 0, p3 = 0;
    uint8_t underElement = 0, underColour = 0;
    int16_t programPosition = 0;
    std::string program = {};
    std::optional<int16_t> programLength = std::nullopt;  // default: the program's length
};

// A stat record: its 33 bytes followed by the program text.
std::string statRecord(const StatSpec& spec);
// The stat of (x, y) with cycle 1 and the program.
std::string statRecord(uint8_t x, uint8_t y, const std::string& program = {},
                       std::optional<int16_t> programLength = std::nullopt);

struct BoardSpec {
    std::string title = "Test board";
    std::optional<uint8_t> titleLength;  // default: the title's length
    std::string titleField;              // the 50 title bytes; default: title and blanks
    std::vector<TileRun> runs = uniformRuns(0, 0);
    uint8_t maxShots = 255;
    uint8_t dark = 0;
    std::array<uint8_t, 4> exits{};
    uint8_t restartWhenZapped = 0;
    int16_t timeLimit = 0;
    std::string message;  // the 61 message and re-entry bytes; default: as this program writes them
    std::string reserved;  // the 16 reserved bytes; default: blanks
    std::vector<std::string> stats = {statRecord(30, 13)};
    std::optional<int16_t> statCountField;   // default: stats.size() - 1
    std::string trailing;                    // bytes after the last stat, inside the record
    std::optional<int16_t> recordSizeField;  // default: the bytes that follow it
};

std::string boardRecord(const BoardSpec& spec);

struct WorldSpec {
    std::optional<int16_t> boardCountField;  // default: boards given − 1
    int16_t ammo = 0;
    int16_t gems = 0;
    std::array<uint8_t, 7> keys{};
    int16_t health = 100;
    int16_t startingBoard = 0;
    int16_t torches = 0;
    int16_t torchCycles = 0;
    int16_t energizerCycles = 0;
    int16_t score = 0;
    std::string name = "TEST";
    std::array<std::string, 10> flags{};
    int16_t timePassed = 0;
    uint8_t savegameFlag = 0;
    std::string fontField;  // the 12 bytes at offset 267, padded with bytes 0
    std::string signature;  // the 233 bytes at offset 279, padded with blanks
};

std::string worldFile(const WorldSpec& spec, const std::vector<std::string>& boards);

// Little-endian 16-bit value at a 0-based offset.
int wordAt(const std::string& bytes, size_t offset);

}  // namespace testing_support
