// The tile-to-cell rules of the board renderer as pure functions of a board: which character
// and attribute each tile is drawn with. The editor's renderer and the render tool both draw
// boards through these, so a picture of a board is what the editor shows.
#pragma once

#include <cstdint>

#include "platform/text_display.h"
#include "world/format/model.h"

namespace board_view {

// The two characters the configuration chooses for tiles that have no shape of their own.
struct DisplayCharacters {
    uint8_t charForEmpty = 0;
    uint8_t charForInvisible = 176;
};

// The cell an element is drawn with from its colour byte and stat record (null when it has
// none), for every element but the Line, whose character depends on its neighbours.
platform::Cell elementCell(uint8_t element, uint8_t colour, const world::StatRecord* record,
                           DisplayCharacters chars);

// The cell the board tile at (x, y) is drawn with; Lines join their neighbours and the
// board's borders.
platform::Cell boardTileCell(const world::Board& board, int x, int y, DisplayCharacters chars);

}  // namespace board_view
