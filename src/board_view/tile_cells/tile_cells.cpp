/*
 * Works out the character and attribute of a board tile without changing the board. boardTileCell
 * reads the tile and settles Lines itself, since their shape needs the position and neighbours.
 * Everything else goes to elementCell with the tile's stat record, if it has one. elementCell
 * needs no board, so it can also draw an element held elsewhere, such as in a buffer slot.
 */
#include "board_view/tile_cells/tile_cells.h"

namespace board_view {

using platform::Cell;
using namespace world;

namespace {

// Character of a Line by the sum of its joined sides: 1 up, 2 right, 4 down, 8 left.
constexpr uint8_t LINE_GLYPHS[16] = {249, 208, 198, 200, 210, 186, 201, 204,
                                     181, 188, 205, 202, 187, 185, 203, 206};

// Index 0 means the tile has no record, and an index to an empty entry is treated alike. The
// pointer refers into the board, so it must not outlive the record.
const StatRecord* statOf(const Board& board, int cell) {
    const int slot = board.statIndex[cell];
    if (slot == 0 || !board.stats[slot]) return nullptr;
    return &*board.stats[slot];
}

// A transporter's or pusher's character by its step; `fallback` when the step is none of
// the four directions.
uint8_t arrowOf(const StatRecord& record, const uint8_t (&arrows)[4], uint8_t fallback) {
    // The arrows are in the order up, down, left, right, with y growing downwards. A zero,
    // diagonal or longer step takes the fallback.
    const int dx = statWord(record, statfield::X_STEP);
    const int dy = statWord(record, statfield::Y_STEP);
    if (dx == 0 && dy == -1) return arrows[0];
    if (dx == 0 && dy == 1) return arrows[1];
    if (dx == -1 && dy == 0) return arrows[2];
    if (dx == 1 && dy == 0) return arrows[3];
    return fallback;
}

bool isLineAt(const Board& board, int x, int y) {
    return board.element[tileIndex(x, y)] == LINE;
}

// A border counts as a joined side, and testing it first keeps isLineAt from looking off the
// board. A lone Line at (1, 1) sums 1 + 8 = 9, which gives character 188.
uint8_t lineGlyph(const Board& board, int x, int y) {
    int sides = 0;
    if (y == 1 || isLineAt(board, x, y - 1)) sides += 1;
    if (x == BOARD_WIDTH || isLineAt(board, x + 1, y)) sides += 2;
    if (y == BOARD_HEIGHT || isLineAt(board, x, y + 1)) sides += 4;
    if (x == 1 || isLineAt(board, x - 1, y)) sides += 8;
    return LINE_GLYPHS[sides];
}

}  // namespace

Cell elementCell(uint8_t element, uint8_t colour, const StatRecord* record,
                 DisplayCharacters chars) {
    static constexpr uint8_t TRANSPORTER_ARROWS[4] = {'^', 'v', '<', '>'};
    static constexpr uint8_t PUSHER_ARROWS[4] = {30, 31, 17, 16};
    switch (element) {
        case TRANSPORTER:
            return {record ? arrowOf(*record, TRANSPORTER_ARROWS, '?') : uint8_t('?'), colour};
        // Without a record a pusher shows the up arrow; with one whose step is no direction it
        // shows '?'.
        case PUSHER: return {record ? arrowOf(*record, PUSHER_ARROWS, '?') : uint8_t(30), colour};
        case OBJECT: return {record ? statByte(*record, statfield::P1) : uint8_t(0), colour};
        default: break;
    }
    // For text elements the colour byte holds the character, and the element decides the
    // background: background 1 gives attribute 31, white on blue.
    if (isText(element)) return {colour, static_cast<uint8_t>(textBackground(element) * 16 + 15)};
    // Drops the tile's colour too, so its background cannot show through.
    if (element == EMPTY && chars.charForEmpty == 0) return {0, 0};
    return {elementGlyph(element, chars.charForEmpty, chars.charForInvisible), colour};
}

Cell boardTileCell(const Board& board, int x, int y, DisplayCharacters chars) {
    const int cell = tileIndex(x, y);
    const uint8_t element = board.element[cell];
    if (element == LINE) return {lineGlyph(board, x, y), board.colour[cell]};
    return elementCell(element, board.colour[cell], statOf(board, cell), chars);
}

}  // namespace board_view
