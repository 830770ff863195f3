// The run-length form of a board's element and colour layers: count, element, colour per run.
#pragma once

#include <string>
#include <string_view>

#include "world/format/model.h"

namespace world {

constexpr int MAX_RUN = 255;

// The runs the writer chooses: a run holds equal tiles, at most 255 of them.
std::string encodeTiles(const Board& board);

// The runs of the board, keeping those of `asRead` (runs as a record held them) whose tiles
// are all unchanged, zero-count and overshooting runs included, and encoding the rest as the
// writer does. Runs of `asRead` past the 1500th tile are dropped; tiles it does not reach are
// encoded as the writer does.
std::string encodeTilesKeeping(const Board& board, std::string_view asRead);

}  // namespace world
