#include "tools/board_edits/plot.h"

#include <optional>

namespace tools {

using namespace world;

namespace {

struct PatternTile {
    uint8_t element;
    uint8_t colour;
    const StatRecord* stat;
};

PatternTile patternTile(const Session& s) {
    static constexpr uint8_t PLAIN_PATTERNS[6] = {SOLID_WALL, NORMAL_WALL, BREAKABLE_WALL,
                                                  WATER,      EMPTY,       LINE};
    const EditorState& e = s.editor;
    if (e.pattern < FIRST_SLOT_PATTERN) return {PLAIN_PATTERNS[e.pattern], e.colour, nullptr};
    const BufferSlot& slot = e.slots[e.pattern - FIRST_SLOT_PATTERN + 1];
    return {slot.element, slot.colour, slot.stat ? &*slot.stat : nullptr};
}

}  // namespace

void plot(Session& s, bool drawMode) {
    Board& board = s.board;
    const int cell = tileIndex(s.editor.x, s.editor.y);
    if (board.statIndex[cell] == PLAYER_SLOT) return;
    const PatternTile tile = patternTile(s);
    if (!drawMode && board.element[cell] == tile.element && board.colour[cell] == tile.colour) {
        board.element[cell] = EMPTY;
        board.colour[cell] = 0;
        removeStatAt(board, cell);
        return;
    }
    // The player's slot is kept free on a board without a player: 150 others fill it then.
    if (tile.stat && (board.statCount >= MAX_STATS || !hasRoomForStatAt(board, cell))) return;
    // The record is copied before the tile changes: a slot's stat may be the one removed here.
    const std::optional<StatRecord> record =
        tile.stat ? std::optional<StatRecord>(*tile.stat) : std::nullopt;
    board.element[cell] = tile.element;
    board.colour[cell] = tile.colour;
    removeStatAt(board, cell);
    if (record) attachStatAt(board, cell, s.editor.x, s.editor.y, *record);
}

}  // namespace tools
