/*
 * Reads and writes stat records as raw bytes and keeps a board's stats consistent. A stat lives in
 * a slot, its cell's statIndex names that slot, and statCount counts filled slots, so attaching
 * and removing update all three together. Starting a new world goes through clearing its board,
 * which places the player by the same rules.
 */
#include "world/format/model.h"

namespace world {

uint8_t statByte(const StatRecord& record, int position) {
    assert(position >= 1 && "statByte: stat record byte positions are 1-based");
    return position <= static_cast<int>(record.size())
               ? static_cast<uint8_t>(record[static_cast<size_t>(position - 1)])
               : 0;
}

// A short record grows with zero bytes up to the position written.
void setStatByte(StatRecord& record, int position, uint8_t value) {
    assert(position >= 1 && "setStatByte: stat record byte positions are 1-based");
    const auto end = static_cast<size_t>(position);
    if (record.size() < end) record.resize(end, '\0');
    record[end - 1] = static_cast<char>(value);
}

// The bytes FF FF make 65535 as unsigned, which the last cast turns into -1.
int16_t statWord(const StatRecord& record, int position) {
    const int low = statByte(record, position);
    const int high = statByte(record, position + 1);
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

void setStatWord(StatRecord& record, int position, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    setStatByte(record, position, static_cast<uint8_t>(bits & 0xFF));
    setStatByte(record, position + 1, static_cast<uint8_t>(bits >> 8));
}

// The program length stays 0, so the 33 bytes are a complete record.
StatRecord playerStat() {
    StatRecord record(statfield::HEADER_SIZE, '\0');
    setStatByte(record, statfield::X, 30);
    setStatByte(record, statfield::Y, 13);
    setStatWord(record, statfield::CYCLE, 1);
    return record;
}

int cellOfStatPosition(int x, int y) {
    if (x == 0 && y == 0) return OFF_GRID_CELL;
    if (x < 1 || x > BOARD_WIDTH || y < 1 || y > BOARD_HEIGHT) return 0;
    return tileIndex(x, y);
}

// A cell may name an empty slot; then only the index is cleared and the count stays.
void removeStatAt(Board& board, int cell) {
    const int slot = board.statIndex[cell];
    if (slot == 0) return;
    if (board.stats[slot]) {
        board.stats[slot].reset();
        --board.statCount;
    }
    board.statIndex[cell] = 0;
}

bool hasRoomForStatAt(const Board& board, int cell) {
    const int own = board.statIndex[cell];
    if (own != 0 && board.stats[own]) return true;
    for (int slot = PLAYER_SLOT + 1; slot <= MAX_STATS; ++slot)
        if (!board.stats[slot]) return true;
    return false;
}

// Removing first lets the cell's old slot be reused. The record must not refer to that old stat,
// which is gone before the copy is made.
int attachStatAt(Board& board, int cell, int x, int y, const StatRecord& record) {
    removeStatAt(board, cell);
    for (int slot = PLAYER_SLOT + 1; slot <= MAX_STATS; ++slot) {
        if (board.stats[slot]) continue;
        StatRecord copy = record;
        setStatByte(copy, statfield::X, static_cast<uint8_t>(x));
        setStatByte(copy, statfield::Y, static_cast<uint8_t>(y));
        board.stats[slot] = std::move(copy);
        board.statIndex[cell] = static_cast<uint8_t>(slot);
        ++board.statCount;
        return slot;
    }
    return 0;
}

std::string defaultBoardTitle(int index) {
    return "Board " + std::to_string(index);
}

// Set currentBoard first: its list entry is replaced whole, record size and damaged flag included.
// The player's cell, 12 * 60 + 30 = 750, must match the position in playerStat.
void clearBoard(World& world, Board& board) {
    board = Board{};
    const int centre = tileIndex(30, 13);
    board.element[centre] = PLAYER;
    board.colour[centre] = 31;
    board.statIndex[centre] = PLAYER_SLOT;
    board.stats[PLAYER_SLOT] = playerStat();
    board.statCount = 1;
    world.boards[world.currentBoard] = {defaultBoardTitle(world.currentBoard)};
}

// The title is set last because clearBoard names the board "Board 0".
void newWorld(World& world, Board& board) {
    World fresh;
    fresh.fontFileName = world.fontFileName;
    world = fresh;
    world.currentBoard = 0;
    clearBoard(world, board);
    world.boards[0].title = "Title screen";
}

}  // namespace world
