// The world as its file holds it: the header, the list of its boards and the one open
// board, with stat records and elements. Nothing here knows the screen or the editor.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/int_indexed.h"
#include "world/format/elements.h"

namespace world {

constexpr int BOARD_WIDTH = 60;
constexpr int BOARD_HEIGHT = 25;
constexpr int BOARD_CELLS = BOARD_WIDTH * BOARD_HEIGHT;
constexpr int OFF_GRID_CELL = BOARD_CELLS + 1;  // stat-index cell of a stat at (0, 0)
constexpr int MAX_STATS = 151;
constexpr int PLAYER_SLOT = 1;
constexpr int MAX_BOARDS = 201;      // what the board list holds
constexpr int ADDABLE_BOARDS = 101;  // the board list adds boards only below this count
constexpr int TITLE_LENGTH = 34;
constexpr int NAME_LENGTH = 20;  // world name and flags
constexpr int FONT_NAME_LENGTH = 12;
constexpr int FLAG_COUNT = 10;
constexpr int KEY_COUNT = 7;
// The file name of a new world, and of a world opened only in part, so that saving it
// cannot replace the file it came from.
inline constexpr const char* UNTITLED_FILE_NAME = "UNTITLED.ZZT";

// --- Stat records: 33 bytes followed by the program text, exactly as in the file.
// Field positions are 1-based byte positions; 16-bit fields are little-endian signed.
using StatRecord = std::string;
// Each line of a stat's program ends with this byte, the last one too unless it was cut.
constexpr char PROGRAM_LINE_END = 13;
namespace statfield {
constexpr int X = 1;
constexpr int Y = 2;
constexpr int X_STEP = 3;
constexpr int Y_STEP = 5;
constexpr int CYCLE = 7;
constexpr int P1 = 9;
constexpr int P2 = 10;
constexpr int P3 = 11;
constexpr int FOLLOWER = 12;
constexpr int LEADER = 14;
constexpr int UNDER_ELEMENT = 16;
constexpr int UNDER_COLOUR = 17;
constexpr int POINTER = 18;
constexpr int PROGRAM_POSITION = 22;
constexpr int PROGRAM_LENGTH = 24;
constexpr int RESERVED = 26;
constexpr size_t HEADER_SIZE = 33;
}  // namespace statfield

uint8_t statByte(const StatRecord& record, int position);
void setStatByte(StatRecord& record, int position, uint8_t value);
int16_t statWord(const StatRecord& record, int position);
void setStatWord(StatRecord& record, int position, int16_t value);
// The player's stat on a cleared board: X 30, Y 13, cycle 1, every other byte 0.
StatRecord playerStat();

struct BoardSettings {
    uint8_t maxShots = 255;
    uint8_t dark = 0;
    platform::IntIndexed<uint8_t, 4> exits{};  // north, south, west, east; 0 = none
    uint8_t restartWhenZapped = 0;
    int16_t timeLimit = 0;
    bool operator==(const BoardSettings&) const = default;
};

// The open board. Layers are indexed by cell number 1..1500 (index 0 unused); the
// stat-index layer has the extra cell 1501. Stat slots are 1..151 (index 0 unused).
struct Board {
    platform::IntIndexed<uint8_t, BOARD_CELLS + 1> element{};
    platform::IntIndexed<uint8_t, BOARD_CELLS + 1> colour{};
    platform::IntIndexed<uint8_t, OFF_GRID_CELL + 1> statIndex{};
    BoardSettings settings;
    platform::IntIndexed<std::optional<StatRecord>, MAX_STATS + 1> stats{};
    int statCount = 0;
};

inline int tileIndex(int x, int y) {
    assert(x >= 1 && x <= BOARD_WIDTH && "tileIndex: x is a board column, 1..60");
    assert(y >= 1 && y <= BOARD_HEIGHT && "tileIndex: y is a board row, 1..25");
    return (y - 1) * BOARD_WIDTH + x;
}

// The stat-index cell of a stat's position: 1501 for (0, 0), 0 for another position off the
// grid, whose stat keeps its slot without a tile.
int cellOfStatPosition(int x, int y);

struct BoardListEntry {
    std::string title;
    int recordSize = 0;    // bytes of the board's stored record, its size word included
    bool damaged = false;  // the record does not decode: kept as it was, never opened
};

struct RecordLayout;  // world/format/board_record.h

using Keys = platform::IntIndexed<uint8_t, KEY_COUNT>;        // one byte per key, 0 = not held
using Flags = platform::IntIndexed<std::string, FLAG_COUNT>;  // empty for a flag not set

struct World {
    int boardCount = 1;
    int16_t ammo = 0;
    int16_t gems = 0;
    Keys keys{};
    int16_t health = 100;
    int16_t startingBoard = 0;
    int16_t torches = 0;
    int16_t torchCycles = 0;
    int16_t energizerCycles = 0;
    int16_t score = 0;
    std::string name = "UNTITLED";
    Flags flags{};
    int16_t timePassed = 0;
    uint8_t savegameFlag = 0;
    std::string fontFileName;
    std::string fileName = UNTITLED_FILE_NAME;
    platform::IntIndexed<BoardListEntry, MAX_BOARDS> boards{};
    int currentBoard = 0;
    // What the world's file held beyond the model, as read: the header's 512 bytes and each
    // board's record layout (by board index), so that writing the world back changes only what
    // was edited. Empty for a new world; boards added since have no layout.
    std::string headerAsRead;
    std::shared_ptr<const std::vector<RecordLayout>> layoutsAsRead;
};

// --- Operations on the open board.
// Empties the slot named by the cell's stat index, if any.
void removeStatAt(Board& board, int cell);
// True when a stat can be attached at the cell: the cell's own stat, which attaching replaces,
// frees its slot, or a slot after the player's is empty.
bool hasRoomForStatAt(const Board& board, int cell);
// Puts a copy of the record in the lowest empty slot after the player's, positioned at (x, y),
// and points the cell at it. Returns the slot, or 0 when slots 2..151 are taken (nothing
// changes then). Slot 1 stays for the player even on a board read without one, so that the
// player placed later takes it and the saved board holds the player's record first.
int attachStatAt(Board& board, int cell, int x, int y, const StatRecord& record);
// Board with only the player in the middle, titled "Board N".
void clearBoard(World& world, Board& board);
// The world of a fresh start: one title-screen board; the font file name is kept.
void newWorld(World& world, Board& board);

std::string defaultBoardTitle(int index);

}  // namespace world
