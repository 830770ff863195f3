// Which stat of one version of a board is which stat of another. Stats have no names: a stat
// is known by where it stands. The player (the first stat) is always itself; other stats pair
// up by position (the second of two stats on one tile with the second); a stat left over on
// each side in the same slot is one stat that moved.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "world/format/model.h"

namespace versioning {

struct StatPairing {
    std::vector<std::pair<size_t, size_t>> pairs;  // indexes into the two lists, by the first
    std::vector<size_t> onlyFirst;                 // stats of the first list the second lacks
    std::vector<size_t> onlySecond;
};

StatPairing pairStats(const std::vector<world::StatRecord>& first,
                      const std::vector<world::StatRecord>& second);

// Where a stat stands: its X and Y.
std::pair<int, int> statPosition(const world::StatRecord& record);

}  // namespace versioning
