/*
 * Pairs the entries of two stat lists in passes: index 0 with index 0, then equal position keys,
 * then equal indexes. The passes share a partner table for the first list and taken flags for the
 * second, so a later pass leaves earlier pairs alone. The result is read off both tables at the
 * end.
 */
#include "versioning/stat_matching.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace versioning {

namespace {

using Key = std::tuple<int, int, int>;  // x, y, how many stats stand there before it

std::vector<Key> keysOf(const std::vector<world::StatRecord>& stats) {
    // A new count starts at 0, so two stats on (4, 7) get the keys (4, 7, 0) and (4, 7, 1), and no
    // key repeats within a list.
    std::map<std::pair<int, int>, int> seen;
    std::vector<Key> keys;
    for (const world::StatRecord& record : stats) {
        const auto [x, y] = statPosition(record);
        keys.emplace_back(x, y, seen[{x, y}]++);
    }
    return keys;
}

}  // namespace

std::pair<int, int> statPosition(const world::StatRecord& record) {
    return {world::statByte(record, world::statfield::X),
            world::statByte(record, world::statfield::Y)};
}

StatPairing pairStats(const std::vector<world::StatRecord>& first,
                      const std::vector<world::StatRecord>& second) {
    std::vector<std::optional<size_t>> partner(first.size());
    std::vector<bool> taken(second.size(), false);
    const auto pair = [&](size_t a, size_t b) {
        partner[a] = b;
        taken[b] = true;
    };
    if (!first.empty() && !second.empty()) pair(0, 0);

    const std::vector<Key> secondKeys = keysOf(second);
    std::map<Key, size_t> bySecondKey;
    // Index 0 is skipped here though keysOf counted it: a stat sharing its tile has count 1.
    for (size_t b = 1; b < second.size(); ++b) bySecondKey.emplace(secondKeys[b], b);
    const std::vector<Key> firstKeys = keysOf(first);
    for (size_t a = 1; a < first.size(); ++a) {
        const auto found = bySecondKey.find(firstKeys[a]);
        if (found != bySecondKey.end() && !taken[found->second]) pair(a, found->second);
    }
    // Must follow the whole position pass, or a slot match could take a stat that a later one
    // stands on.
    for (size_t a = 1; a < first.size() && a < second.size(); ++a)
        if (!partner[a] && !taken[a]) pair(a, a);

    StatPairing pairing;
    for (size_t a = 0; a < first.size(); ++a) {
        if (partner[a])
            pairing.pairs.emplace_back(a, *partner[a]);
        else
            pairing.onlyFirst.push_back(a);
    }
    for (size_t b = 0; b < second.size(); ++b)
        if (!taken[b]) pairing.onlySecond.push_back(b);
    return pairing;
}

}  // namespace versioning
