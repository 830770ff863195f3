// Tiles and colours in a world builder's words, for the reports of diff and merge.
#pragma once

#include <string>

#include "versioning/tile_changes.h"

namespace cli {

// "Solid wall, yellow on black", "Text "A", white on blue", "element 62, light grey on blue,
// blinking".
std::string describeTile(const versioning::Tile& tile);

}  // namespace cli
