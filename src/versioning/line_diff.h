// Differences and three-way merges of texts taken line by line, as text merges do: the lines
// two versions share are found first (a shortest edit, Myers' method), and what lies between
// them is what changed.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace versioning {

using Lines = std::vector<std::string>;

// The lines `a` and `b` share, as pairs of their indexes, in order. Where the two differ in
// more than a few thousand lines the middle is taken as changed whole.
std::vector<std::pair<size_t, size_t>> sharedLines(const Lines& a, const Lines& b);

// The difference from `a` to `b` as unified-diff lines: "@@ -1,3 +1,4 @@" before each hunk,
// then each line with " ", "-" or "+" before it, `context` unchanged lines around changes.
// Empty when the two are the same.
Lines unifiedDiff(const Lines& a, const Lines& b, size_t context = 3);

// A stretch that both sides changed, each its own way: the lines of the base there, and what
// each side has instead. `baseLine` is the 0-based line of the base where it starts.
struct LineConflict {
    size_t baseLine = 0;
    Lines base;
    Lines ours;
    Lines theirs;
};

struct LineMerge {
    Lines lines;  // the merge, when there are no conflicts
    std::vector<LineConflict> conflicts;
};

// Merges the changes each side made to `base`: a stretch changed on one side only is taken
// from it, one changed alike on both sides once; a stretch changed differently is a conflict.
LineMerge mergeLines(const Lines& base, const Lines& ours, const Lines& theirs);

}  // namespace versioning
