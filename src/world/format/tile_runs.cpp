/*
 * Turns a board's tiles into three-byte runs, either afresh or by walking the old runs beside the
 * board. In the second case a run that still matches is copied as it was, while neighbouring
 * changed runs gather into one stretch that is encoded together. Cells count from 1, which leaves
 * 0 free to mean that no stretch is pending.
 */
#include "world/format/tile_runs.h"

#include <algorithm>

#include "world/format/field_writer.h"

namespace world {

namespace {

// The writer's runs for cells first..last.
void encodeCells(const Board& board, int first, int last, std::string& runs) {
    int count = 0;
    uint8_t element = 0;
    uint8_t colour = 0;
    const auto emit = [&] {
        appendByte(runs, count);
        appendByte(runs, element);
        appendByte(runs, colour);
    };
    for (int cell = first; cell <= last; ++cell) {
        const bool sameTile = board.element[cell] == element && board.colour[cell] == colour;
        // 600 equal tiles become runs of 255, 255 and 90, since the count must fit one byte.
        if (count > 0 && sameTile && count < MAX_RUN) {
            ++count;
            continue;
        }
        if (count > 0) emit();
        count = 1;
        element = board.element[cell];
        colour = board.colour[cell];
    }
    if (count > 0) emit();
}

// An empty range, last being first - 1, gives true, which is how a zero-count run gets kept.
bool holdsOnly(const Board& board, int first, int last, uint8_t element, uint8_t colour) {
    for (int cell = first; cell <= last; ++cell)
        if (board.element[cell] != element || board.colour[cell] != colour) return false;
    return true;
}

}  // namespace

std::string encodeTiles(const Board& board) {
    std::string runs;
    encodeCells(board, 1, BOARD_CELLS, runs);
    return runs;
}

std::string encodeTilesKeeping(const Board& board, std::string_view asRead) {
    std::string runs;
    runs.reserve(asRead.size());
    int cell = 1;
    int changedFrom = 0;  // the first cell of the changed tiles not yet encoded; 0 for none
    const auto encodeChanged = [&](int last) {
        if (changedFrom != 0) encodeCells(board, changedFrom, last, runs);
        changedFrom = 0;
    };
    for (size_t at = 0; at + 3 <= asRead.size() && cell <= BOARD_CELLS; at += 3) {
        const auto count = static_cast<uint8_t>(asRead[at]);
        const auto element = static_cast<uint8_t>(asRead[at + 1]);
        const auto colour = static_cast<uint8_t>(asRead[at + 2]);
        // At cell 1400 a count of 200 is checked only to the board's end, yet the run is copied
        // with its 200.
        const int last = std::min(cell + count - 1, BOARD_CELLS);
        if (holdsOnly(board, cell, last, element, colour)) {
            // Pending changed tiles lie before this run, so they must be written first.
            encodeChanged(cell - 1);
            runs.append(asRead.substr(at, 3));
        } else if (changedFrom == 0) {
            changedFrom = cell;
        }
        cell = last + 1;
    }
    if (cell <= BOARD_CELLS && changedFrom == 0) changedFrom = cell;
    encodeChanged(BOARD_CELLS);
    return runs;
}

}  // namespace world
