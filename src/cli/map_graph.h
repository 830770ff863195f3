// A world map as text: the graph for Graphviz and as JSON, and the lines that tell of exits
// that do not lead back and of links to boards the world does not have.
#pragma once

#include <string>
#include <vector>

#include "cli/world_input.h"
#include "world_map/world_layout.h"

namespace cli {

// The links of every board of the input, by board number; a damaged board's are not readable.
std::vector<world_map::BoardLinks> worldLinks(const WorldInput& input);

// A directed graph: a node per board with its number and title (and one per board an exit or a
// passage names that the world does not have), an edge per exit labelled with its side, red
// where the board it leads to does not lead back, and an edge per passage labelled with its
// cell, in its colour. Each node's `pos` is its cell of the layout, for `neato -n`.
std::string mapDot(const WorldInput& input, const world_map::WorldLayout& layout);

// The boards with their cells and placements, every exit and every passage, as one document.
std::string mapJson(const WorldInput& input, const world_map::WorldLayout& layout);

// A sentence for each exit whose board does not lead back, and for each exit or passage that
// leads to a board the world does not have.
std::vector<std::string> mapFindings(const WorldInput& input, const world_map::WorldLayout& layout);

}  // namespace cli
