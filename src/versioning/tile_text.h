// A board row of tiles as one line of text: a picture of the row, one character per tile, then
// a blank and each tile's colour as two characters. The picture shows each element by a
// character of its own (a wall as "█", water as "░", an object as "☺") and a text tile by its
// character; the colour part gives the colour byte in hexadecimal, or for a text tile "T" and
// the text element's place among the fifteen (47 is T0, 53 white on black is T6).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "world/format/model.h"

namespace versioning {

// The character element `element` (not a text element) is shown as in the picture.
char32_t elementSymbol(uint8_t element);
// The element a picture character stands for; nothing when none does.
std::optional<uint8_t> elementOfSymbol(char32_t symbol);

// Row y (1..25) of the board.
std::string tileRowText(const world::Board& board, int y);
// Reads a row written as above into row y of the board's element and colour layers; the
// reason when it is not such a row.
platform::Status readTileRow(std::string_view text, int y, world::Board& board);

}  // namespace versioning
