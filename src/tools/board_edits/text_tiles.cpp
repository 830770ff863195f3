/*
 * Picks a text element from a colour's background.
 */
#include "tools/board_edits/text_tiles.h"

#include "world/format/model.h"

namespace tools {

using namespace world;

uint8_t textElementFor(uint8_t currentColour) {
    // The foreground is dropped: 0x1F has background 1, giving FIRST_TEXT.
    const int background = currentColour / 16;
    return static_cast<uint8_t>(background == 0 ? WHITE_ON_BLACK_TEXT
                                                : FIRST_TEXT - 1 + background);
}

}  // namespace tools
