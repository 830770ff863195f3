// A board tile's position, and a rectangle of tiles as the fade tool fills it.
#pragma once

namespace tools {

struct BoardPosition {
    int x;  // board column 1..60
    int y;  // board row 1..25
    bool operator==(const BoardPosition&) const = default;
};

struct BoardArea {
    int left = 1;  // board column 1..60
    int top = 1;   // board row 1..25
    int width = 1;
    int height = 1;

    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
};

}  // namespace tools
