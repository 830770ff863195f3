#include "world_map/world_layout.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

namespace world_map {

namespace {

struct Position {
    int column = 0;
    int row = 0;
    bool operator==(const Position&) const = default;
};

Position beside(Position from, Side side) {
    return {from.column + columnStep(side), from.row + rowStep(side)};
}

// The boards placed around one first board, on a grid of their own until they are packed.
struct Group {
    std::vector<int> members;
    int left = 0, right = 0, top = 0, bottom = 0;  // the cells they take, inclusive

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class Placer {
public:
    explicit Placer(const std::vector<BoardLinks>& boards)
        : boards_(boards),
          count_(static_cast<int>(boards.size())),
          placed_(boards.size(), false),
          positions_(boards.size()),
          placements_(boards.size()) {}

    bool isPlaced(int board) const { return placed_[static_cast<size_t>(board)]; }
    Position position(int board) const { return positions_[static_cast<size_t>(board)]; }
    Placement placement(int board) const { return placements_[static_cast<size_t>(board)]; }

    // Places `first` at (0, 0) of a new group and, breadth first, every board an exit of the
    // group leads to where the cell on the exit's side is free. A board whose cell was taken
    // is kept for a group of its own when the group is reached from the start.
    Group grow(int first, Placement placement) {
        const bool reached = placement != Placement::NOT_REACHED;
        Group group;
        std::set<std::pair<int, int>> taken;
        std::deque<int> queue;
        const auto place = [&](int board, Position at, Placement how) {
            placed_[static_cast<size_t>(board)] = true;
            positions_[static_cast<size_t>(board)] = at;
            placements_[static_cast<size_t>(board)] = how;
            taken.insert({at.column, at.row});
            group.members.push_back(board);
            group.left = std::min(group.left, at.column);
            group.right = std::max(group.right, at.column);
            group.top = std::min(group.top, at.row);
            group.bottom = std::max(group.bottom, at.row);
            queue.push_back(board);
        };
        place(first, {0, 0}, placement);
        while (!queue.empty()) {
            const int board = queue.front();
            queue.pop_front();
            const BoardLinks& links = boards_[static_cast<size_t>(board)];
            if (!links.readable) continue;
            for (const Side side : SIDES) {
                const int target = links.exit(side);
                if (target == 0 || target >= count_ || isPlaced(target)) continue;
                const Position at = beside(position(board), side);
                if (taken.contains({at.column, at.row})) {
                    if (reached) noRoom_.push_back(target);
                    continue;
                }
                place(target, at, reached ? Placement::BY_EXIT : Placement::NOT_REACHED);
            }
        }
        return group;
    }

    // The next board a group of the further rows begins at, or −1 when every board is placed:
    // a board whose exit side was taken, else the first board no exit from the start reaches
    // that no other such board leads to, else the first of those at all (they lead round).
    std::pair<int, Placement> nextFirst() {
        while (!noRoom_.empty()) {
            const int board = noRoom_.front();
            noRoom_.pop_front();
            if (!isPlaced(board)) return {board, Placement::NO_ROOM};
        }
        std::vector<bool> ledTo(boards_.size(), false);
        for (int board = 0; board < count_; ++board) {
            if (isPlaced(board) || !boards_[static_cast<size_t>(board)].readable) continue;
            for (const Side side : SIDES) {
                const int target = boards_[static_cast<size_t>(board)].exit(side);
                if (target != 0 && target != board && target < count_)
                    ledTo[static_cast<size_t>(target)] = true;
            }
        }
        int firstUnplaced = -1;
        for (int board = 0; board < count_; ++board) {
            if (isPlaced(board)) continue;
            if (!ledTo[static_cast<size_t>(board)]) return {board, Placement::NOT_REACHED};
            if (firstUnplaced < 0) firstUnplaced = board;
        }
        return {firstUnplaced, Placement::NOT_REACHED};
    }

private:
    const std::vector<BoardLinks>& boards_;
    int count_;
    std::vector<bool> placed_;
    std::vector<Position> positions_;
    std::vector<Placement> placements_;
    std::deque<int> noRoom_;
};

int ceilingSquareRoot(int n) {
    int root = 1;
    while (root * root < n) ++root;
    return root;
}

// Moves every group to its place on the one grid: the first at the top, the others packed
// left to right in rows below it. Returns the grid's size.
Position packGroups(const std::vector<Group>& groups, int boardCount,
                    std::vector<PlacedBoard>& boards) {
    const auto move = [&](const Group& group, int column, int row) {
        for (const int board : group.members) {
            PlacedBoard& placed = boards[static_cast<size_t>(board)];
            placed.column += column - group.left;
            placed.row += row - group.top;
        }
    };
    const Group& main = groups.front();
    move(main, 0, 0);
    const int width = std::max(main.width(), ceilingSquareRoot(boardCount));
    Position size{main.width(), main.height()};
    int column = 0;
    int row = main.height();
    int rowHeight = 0;
    for (size_t i = 1; i < groups.size(); ++i) {
        const Group& group = groups[i];
        if (column > 0 && column + group.width() > width) {
            row += rowHeight;
            column = 0;
            rowHeight = 0;
        }
        move(group, column, row);
        column += group.width();
        rowHeight = std::max(rowHeight, group.height());
        size.column = std::max(size.column, column);
        size.row = std::max(size.row, row + rowHeight);
    }
    return size;
}

void linkExits(const std::vector<BoardLinks>& boards, WorldLayout& layout) {
    const int count = static_cast<int>(boards.size());
    for (int from = 0; from < count; ++from) {
        const BoardLinks& links = boards[static_cast<size_t>(from)];
        if (!links.readable) continue;
        const PlacedBoard& origin = layout.boards[static_cast<size_t>(from)];
        for (const Side side : SIDES) {
            ExitLink exit;
            exit.from = from;
            exit.side = side;
            exit.to = links.exit(side);
            if (exit.to == 0) continue;
            exit.toMissingBoard = exit.to >= count;
            if (!exit.toMissingBoard) {
                const BoardLinks& target = boards[static_cast<size_t>(exit.to)];
                if (target.readable) {
                    exit.back = target.exit(opposite(side));
                    // No exit leads to board 0 (0 is no exit): board 0's own exits never agree.
                    exit.agreement = exit.back != 0 && exit.back == from ? Agreement::AGREES
                                                                         : Agreement::DISAGREES;
                }
                const PlacedBoard& placed = layout.boards[static_cast<size_t>(exit.to)];
                exit.beside = placed.column == origin.column + columnStep(side) &&
                              placed.row == origin.row + rowStep(side);
            }
            layout.exits.push_back(exit);
        }
        for (const Passage& passage : links.passages)
            layout.passages.push_back({from, passage, passage.destination >= count});
    }
}

}  // namespace

int WorldLayout::boardAt(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return -1;
    return grid[static_cast<size_t>(row * columns + column)];
}

WorldLayout layOutWorld(const std::vector<BoardLinks>& boards, int start) {
    WorldLayout layout;
    const int count = static_cast<int>(boards.size());
    if (count == 0) return layout;
    layout.start = start >= 0 && start < count ? start : 0;

    Placer placer(boards);
    std::vector<Group> groups{placer.grow(layout.start, Placement::START)};
    for (;;) {
        const auto [first, placement] = placer.nextFirst();
        if (first < 0) break;
        groups.push_back(placer.grow(first, placement));
    }

    layout.boards.resize(boards.size());
    for (int board = 0; board < count; ++board)
        layout.boards[static_cast<size_t>(board)] = {
            placer.position(board).column, placer.position(board).row, placer.placement(board)};
    const Position size = packGroups(groups, count, layout.boards);
    layout.columns = size.column;
    layout.rows = size.row;
    layout.grid.assign(static_cast<size_t>(layout.columns * layout.rows), -1);
    for (int board = 0; board < count; ++board) {
        const PlacedBoard& placed = layout.boards[static_cast<size_t>(board)];
        layout.grid[static_cast<size_t>(placed.row * layout.columns + placed.column)] = board;
    }
    linkExits(boards, layout);
    return layout;
}

}  // namespace world_map
