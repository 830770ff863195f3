// Places on the text screen: a cell and a rectangle of cells, 1-based as rows and columns are
// everywhere (rows 1..25, columns 1..80). Boxes, fields and prints take them, so that a row is
// never passed where a column is meant.
#pragma once

namespace platform {

struct ScreenPos {
    int row = 1;
    int col = 1;

    // The cell `columns` to the right (to the left when negative).
    constexpr ScreenPos right(int columns) const { return {row, col + columns}; }
    bool operator==(const ScreenPos&) const = default;
};

// The cells from (top, left) to (bottom, right), both corners included.
struct ScreenRect {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    constexpr ScreenPos topLeft() const { return {top, left}; }
    constexpr bool contains(ScreenPos p) const {
        return p.row >= top && p.row <= bottom && p.col >= left && p.col <= right;
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace platform
