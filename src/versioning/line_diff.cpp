#include "versioning/line_diff.h"

#include <algorithm>
#include <optional>

namespace versioning {

namespace {

// Beyond this many differences the middle of two texts is taken as changed whole, which keeps
// the search's memory to a few megabytes.
constexpr long LARGEST_SEARCH = 1000;

using Pairs = std::vector<std::pair<size_t, size_t>>;

// The shared lines of a[aFrom..aTo) and b[bFrom..bTo), which share no first and no last line.
void searchMiddle(const Lines& a, size_t aFrom, size_t aTo, const Lines& b, size_t bFrom,
                  size_t bTo, Pairs& pairs) {
    const long n = static_cast<long>(aTo - aFrom);
    const long m = static_cast<long>(bTo - bFrom);
    const long most = std::min(n + m, LARGEST_SEARCH);
    const long offset = most + 1;
    std::vector<long> reach(static_cast<size_t>(2 * offset + 1), 0);
    std::vector<std::vector<long>> trace;
    const auto same = [&](long x, long y) {
        return a[aFrom + static_cast<size_t>(x)] == b[bFrom + static_cast<size_t>(y)];
    };
    // The diagonal a step d came from: from the one above or below, whichever reached further.
    const auto cameFrom = [](const std::vector<long>& at, long offsetOf, long d, long k) {
        const auto of = [&](long diagonal) { return at[static_cast<size_t>(diagonal + offsetOf)]; };
        return (k == -d || (k != d && of(k - 1) < of(k + 1))) ? k + 1 : k - 1;
    };
    std::optional<long> found;
    for (long d = 0; d <= most && !found; ++d) {
        trace.push_back(reach);
        for (long k = -d; k <= d; k += 2) {
            const long from = cameFrom(reach, offset, d, k);
            long x = reach[static_cast<size_t>(from + offset)] + (from == k - 1 ? 1 : 0);
            long y = x - k;
            while (x < n && y < m && same(x, y)) ++x, ++y;
            reach[static_cast<size_t>(k + offset)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (!found) return;  // too far apart: nothing shared in the middle
    // Back from the end: each step's run of shared lines, then the step itself.
    Pairs middle;
    long x = n;
    long y = m;
    for (long d = *found; d >= 0; --d) {
        const std::vector<long>& before = trace[static_cast<size_t>(d)];
        const long k = x - y;
        const long from = cameFrom(before, offset, d, k);
        const long fromX = before[static_cast<size_t>(from + offset)];
        const long fromY = fromX - from;
        while (x > fromX && y > fromY) {
            --x;
            --y;
            middle.emplace_back(aFrom + static_cast<size_t>(x), bFrom + static_cast<size_t>(y));
        }
        x = fromX;
        y = fromY;
    }
    std::reverse(middle.begin(), middle.end());
    pairs.insert(pairs.end(), middle.begin(), middle.end());
}

}  // namespace

std::vector<std::pair<size_t, size_t>> sharedLines(const Lines& a, const Lines& b) {
    Pairs pairs;
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        pairs.emplace_back(head, head);
        ++head;
    }
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    searchMiddle(a, head, a.size() - tail, b, head, b.size() - tail, pairs);
    for (size_t i = tail; i > 0; --i) pairs.emplace_back(a.size() - i, b.size() - i);
    return pairs;
}

Lines unifiedDiff(const Lines& a, const Lines& b, size_t context) {
    // The edit as a sequence of kept, removed and added lines.
    struct Step {
        char mark;
        size_t a;
        size_t b;
    };
    std::vector<Step> steps;
    size_t ai = 0;
    size_t bi = 0;
    Pairs pairs = sharedLines(a, b);
    pairs.emplace_back(a.size(), b.size());
    for (const auto& [as, bs] : pairs) {
        for (; ai < as; ++ai) steps.push_back({'-', ai, bi});
        for (; bi < bs; ++bi) steps.push_back({'+', ai, bi});
        if (as < a.size()) steps.push_back({' ', ai++, bi++});
    }
    Lines out;
    for (size_t i = 0; i < steps.size();) {
        if (steps[i].mark == ' ') {
            ++i;
            continue;
        }
        // A hunk: from `context` kept lines before the change to `context` after the last
        // change that lies within twice the context of the one before it.
        const size_t first = i >= context ? i - context : 0;
        size_t last = i;
        for (size_t j = i; j < steps.size(); ++j) {
            if (steps[j].mark != ' ') last = j;
            if (j - last > 2 * context) break;
        }
        const size_t end = std::min(steps.size(), last + context + 1);
        size_t aCount = 0;
        size_t bCount = 0;
        for (size_t j = first; j < end; ++j) {
            aCount += steps[j].mark != '+';
            bCount += steps[j].mark != '-';
        }
        const auto start = [](size_t line, size_t count) {
            return std::to_string(count == 0 ? line : line + 1);
        };
        out.push_back("@@ -" + start(steps[first].a, aCount) + "," + std::to_string(aCount) + " +" +
                      start(steps[first].b, bCount) + "," + std::to_string(bCount) + " @@");
        for (size_t j = first; j < end; ++j) {
            const Step& step = steps[j];
            out.push_back(std::string(1, step.mark) + (step.mark == '+' ? b[step.b] : a[step.a]));
        }
        i = end;
    }
    return out;
}

LineMerge mergeLines(const Lines& base, const Lines& ours, const Lines& theirs) {
    // Where each base line is in each side, when it is there.
    std::vector<std::optional<size_t>> inOurs(base.size());
    std::vector<std::optional<size_t>> inTheirs(base.size());
    for (const auto& [b, o] : sharedLines(base, ours)) inOurs[b] = o;
    for (const auto& [b, t] : sharedLines(base, theirs)) inTheirs[b] = t;

    LineMerge merge;
    const auto slice = [](const Lines& lines, size_t from, size_t to) {
        return Lines(lines.begin() + static_cast<long>(from),
                     lines.begin() + static_cast<long>(to));
    };
    // Takes the stretch between the stable lines passed and the next: one side's change, or a
    // conflict.
    const auto resolve = [&](size_t b0, size_t b1, size_t o0, size_t o1, size_t t0, size_t t1) {
        const Lines inBase = slice(base, b0, b1);
        const Lines inOur = slice(ours, o0, o1);
        const Lines inTheir = slice(theirs, t0, t1);
        if (inOur == inBase || inOur == inTheir) {
            merge.lines.insert(merge.lines.end(), inTheir.begin(), inTheir.end());
        } else if (inTheir == inBase) {
            merge.lines.insert(merge.lines.end(), inOur.begin(), inOur.end());
        } else {
            merge.conflicts.push_back({b0, inBase, inOur, inTheir});
        }
    };
    size_t b = 0;
    size_t o = 0;
    size_t t = 0;
    while (b < base.size()) {
        // A stable line: in both sides, just where each side is now.
        if (inOurs[b] == o && inTheirs[b] == t) {
            merge.lines.push_back(base[b]);
            ++b, ++o, ++t;
            continue;
        }
        // The next base line that both sides kept, after where they are now.
        size_t next = b;
        while (next < base.size() &&
               !(inOurs[next] && *inOurs[next] >= o && inTheirs[next] && *inTheirs[next] >= t))
            ++next;
        if (next == base.size()) break;
        resolve(b, next, o, *inOurs[next], t, *inTheirs[next]);
        o = *inOurs[next];
        t = *inTheirs[next];
        b = next;
    }
    resolve(b, base.size(), o, ours.size(), t, theirs.size());
    if (!merge.conflicts.empty()) merge.lines.clear();
    return merge;
}

}  // namespace versioning
