#include "world/session/block_clipboard.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "world/session/saved_bytes.h"

namespace world {

namespace {

// A negative program length -k names the stat that is k-th (from 0) in the board's saved stat
// list, which is its filled slots in order: what the game will take it for once the board is
// saved.
int slotAtSavedIndex(const Board& board, int index) {
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot]) continue;
        if (index-- == 0) return slot;
    }
    return 0;
}

int savedIndexOfSlot(const Board& board, int slot) {
    int index = 0;
    for (int s = 1; s < slot; ++s) index += board.stats[s].has_value();
    return index;
}

int programLength(const StatRecord& record) {
    return statWord(record, statfield::PROGRAM_LENGTH);
}

// The slot whose program text a stat's program is: the stat itself, or the end of the chain
// of stats it is bound to; 0 when the chain leads to no stat or round in a circle.
int programHolder(const Board& board, int slot) {
    for (int links = 0; links <= MAX_STATS; ++links) {
        if (slot == 0 || !board.stats[slot]) return 0;
        const int length = programLength(*board.stats[slot]);
        if (length >= 0) return slot;
        slot = slotAtSavedIndex(board, -length);
    }
    return 0;
}

constexpr std::string_view BLOCK_MAGIC = "QUILLAN BLOCK\n";
constexpr int64_t BLOCK_VERSION = 1;
constexpr size_t LONGEST_RECORD = 1 << 20;

// The record's 33 bytes with `program` as its text.
StatRecord withProgram(const StatRecord& record, const std::string& program) {
    StatRecord result = record.substr(0, statfield::HEADER_SIZE);
    result.resize(statfield::HEADER_SIZE, '\0');
    setStatWord(result, statfield::PROGRAM_LENGTH, static_cast<int16_t>(program.size()));
    return result + program;
}

std::string programText(const StatRecord& record) {
    return record.size() > statfield::HEADER_SIZE ? record.substr(statfield::HEADER_SIZE)
                                                  : std::string();
}

int filledSlots(const Board& board) {
    return static_cast<int>(std::count_if(board.stats.begin() + 1, board.stats.end(),
                                          [](const auto& slot) { return slot.has_value(); }));
}

// The slot of the stat on the cell, or 0 for none.
int statOn(const Board& board, int cell) {
    const int slot = board.statIndex[cell];
    return slot != 0 && board.stats[slot] ? slot : 0;
}

}  // namespace

BlockArea areaBetween(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

Block copyBlock(const Board& board, const BlockArea& area) {
    Block block;
    block.width = area.width;
    block.height = area.height;
    std::vector<std::pair<int, size_t>> statTiles;  // slot, tile
    for (int y = area.top; y <= area.bottom(); ++y) {
        for (int x = area.left; x <= area.right(); ++x) {
            const int cell = tileIndex(x, y);
            const int slot = statOn(board, cell);
            if (board.statIndex[cell] == PLAYER_SLOT) {
                block.tiles.push_back({});
                continue;
            }
            if (slot != 0) statTiles.emplace_back(slot, block.tiles.size());
            block.tiles.push_back({board.element[cell], board.colour[cell], -1});
        }
    }
    std::sort(statTiles.begin(), statTiles.end());
    std::map<int, int> blockStatOfSlot;
    for (const auto& [slot, tile] : statTiles) {
        blockStatOfSlot[slot] = static_cast<int>(block.stats.size());
        block.tiles[tile].stat = static_cast<int>(block.stats.size());
        block.stats.push_back({*board.stats[slot], -1});
    }
    for (const auto& [slot, tile] : statTiles) {
        BlockStat& copied = block.stats[static_cast<size_t>(blockStatOfSlot[slot])];
        if (programLength(copied.record) >= 0) continue;
        const int holder = programHolder(board, slot);
        const auto inBlock = blockStatOfSlot.find(holder);
        if (holder != slot && inBlock != blockStatOfSlot.end()) {
            copied.boundTo = inBlock->second;
            continue;
        }
        const std::string text =
            holder != 0 && holder != slot ? programText(*board.stats[holder]) : std::string();
        copied.record = withProgram(copied.record, text);
    }
    return block;
}

void clearBlock(Board& board, const BlockArea& area) {
    for (int y = area.top; y <= area.bottom(); ++y) {
        for (int x = area.left; x <= area.right(); ++x) {
            const int cell = tileIndex(x, y);
            if (board.statIndex[cell] == PLAYER_SLOT) continue;
            removeStatAt(board, cell);
            board.element[cell] = EMPTY;
            board.colour[cell] = 0;
        }
    }
}

PasteResult pasteBlock(Board& board, const Block& block, int x, int y, int* statsAfter) {
    const int columns = std::min(block.width, BOARD_WIDTH - x + 1);
    const int rows = std::min(block.height, BOARD_HEIGHT - y + 1);
    std::set<int> replaced;
    int added = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const int cell = tileIndex(x + column - 1, y + row - 1);
            if (board.statIndex[cell] == PLAYER_SLOT) return PasteResult::COVERS_PLAYER;
            if (const int slot = statOn(board, cell)) replaced.insert(slot);
            added += block.at(column, row).stat >= 0;
        }
    }
    // A board without its player keeps the player's slot free all the same.
    const int playerSlot = board.stats[PLAYER_SLOT] ? 0 : 1;
    const int after = filledSlots(board) + playerSlot - static_cast<int>(replaced.size()) + added;
    if (statsAfter) *statsAfter = after;
    if (after > MAX_STATS) return PasteResult::TOO_MANY_STATS;

    std::vector<int> cellOfStat(block.stats.size(), 0);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const int cell = tileIndex(x + column - 1, y + row - 1);
            const BlockTile& tile = block.at(column, row);
            removeStatAt(board, cell);
            board.element[cell] = tile.element;
            board.colour[cell] = tile.colour;
            if (tile.stat >= 0) cellOfStat[static_cast<size_t>(tile.stat)] = cell;
        }
    }
    // In the block's order, so that a stat keeps coming after the stat whose program it uses.
    std::vector<int> slotOfStat(block.stats.size(), 0);
    for (size_t i = 0; i < block.stats.size(); ++i) {
        const int cell = cellOfStat[i];
        if (cell == 0) continue;
        slotOfStat[i] = attachStatAt(board, cell, (cell - 1) % BOARD_WIDTH + 1,
                                     (cell - 1) / BOARD_WIDTH + 1, block.stats[i].record);
    }
    for (size_t i = 0; i < block.stats.size(); ++i) {
        const int bound = block.stats[i].boundTo;
        if (slotOfStat[i] == 0 || bound < 0) continue;
        StatRecord& record = *board.stats[slotOfStat[i]];
        const int holder = slotOfStat[static_cast<size_t>(bound)];
        const int index = holder == 0 ? 0 : savedIndexOfSlot(board, holder);
        if (index > 0)
            setStatWord(record, statfield::PROGRAM_LENGTH, static_cast<int16_t>(-index));
        else  // the stat with the program was left beyond the board's edge
            record =
                withProgram(record, programText(block.stats[static_cast<size_t>(bound)].record));
    }
    return PasteResult::PASTED;
}

std::string encodeBlock(const Block& block) {
    SavedBytesWriter out;
    out.text(BLOCK_MAGIC);
    out.number(BLOCK_VERSION);
    out.number(block.width);
    out.number(block.height);
    for (const BlockTile& tile : block.tiles) {
        out.byte(tile.element);
        out.byte(tile.colour);
        out.number(tile.stat);
    }
    out.number(static_cast<int64_t>(block.stats.size()));
    for (const BlockStat& stat : block.stats) {
        out.text(stat.record);
        out.number(stat.boundTo);
    }
    return out.take();
}

std::optional<Block> decodeBlock(std::string_view bytes) {
    SavedBytesReader in(bytes);
    if (in.text(BLOCK_MAGIC.size()) != BLOCK_MAGIC ||
        in.number(BLOCK_VERSION, BLOCK_VERSION) != BLOCK_VERSION)
        return std::nullopt;
    Block block;
    block.width = static_cast<int>(in.number(0, BOARD_WIDTH));
    block.height = static_cast<int>(in.number(0, BOARD_HEIGHT));
    const int cells = block.width * block.height;
    for (int i = 0; i < cells && in.ok(); ++i) {
        BlockTile tile;
        tile.element = in.byte();
        tile.colour = in.byte();
        tile.stat = static_cast<int>(in.number(-1, MAX_STATS - 1));
        block.tiles.push_back(tile);
    }
    const auto count = static_cast<size_t>(in.number(0, MAX_STATS));
    for (size_t i = 0; i < count && in.ok(); ++i) {
        BlockStat stat;
        stat.record = in.text(LONGEST_RECORD);
        stat.boundTo = static_cast<int>(in.number(-1, static_cast<int64_t>(count) - 1));
        // Its 33 bytes, then as much program text as it counts; a stat bound to another of the
        // block borrows its program and has none.
        const bool header = stat.record.size() >= statfield::HEADER_SIZE;
        const int length = header ? programLength(stat.record) : 0;
        const size_t text = header ? stat.record.size() - statfield::HEADER_SIZE : 0;
        const bool fits = stat.boundTo >= 0 ? length < 0 && text == 0
                                            : length >= 0 && text == static_cast<size_t>(length);
        if (!header || !fits) in.fail();
        block.stats.push_back(std::move(stat));
    }
    // A binding leads to a stat that holds its program, never to itself or to another binding.
    for (size_t i = 0; i < block.stats.size(); ++i) {
        const int bound = block.stats[i].boundTo;
        if (bound >= 0 && (static_cast<size_t>(bound) == i ||
                           block.stats[static_cast<size_t>(bound)].boundTo >= 0))
            in.fail();
    }
    // Every stat index names one of the block's stats, each on one tile at most.
    std::vector<bool> placed(block.stats.size(), false);
    for (const BlockTile& tile : block.tiles) {
        if (tile.stat < 0) continue;
        const auto stat = static_cast<size_t>(tile.stat);
        if (stat >= placed.size() || placed[stat])
            in.fail();
        else
            placed[stat] = true;
    }
    const bool sized = cells > 0 || (block.width == 0 && block.height == 0 && block.stats.empty());
    if (!in.done() || !sized) return std::nullopt;
    return block;
}

}  // namespace world
