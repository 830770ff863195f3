// Whole world files: the header and the board records that follow it, taken apart and
// checked without changing anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/format/model.h"

namespace world {

// A world file taken apart and checked, nothing changed yet.
struct ParsedWorld {
    World world;                            // header, board list, file name and the board to open
    Board board;                            // that board, decoded
    std::vector<std::string_view> records;  // every board's record, inside the file's bytes
};

// Nothing when the file is refused (see the rules in world_file.cpp).
std::optional<ParsedWorld> parseWorldFile(std::string_view bytes, const std::string& fileName);

}  // namespace world
