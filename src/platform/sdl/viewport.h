// Where the 640 x 350 text screen goes in the window: its scale, its 4:3 stretch and the
// nearest-pixel mapping from window pixels back to screen pixels.
#pragma once

#include <vector>

#include "platform/text_raster.h"

namespace platform {

constexpr int SCREEN_PIXEL_WIDTH = 640;   // 80 cells of 8 pixels
constexpr int SCREEN_PIXEL_HEIGHT = 350;  // 25 cells of 14 scan lines
constexpr int STRETCHED_HEIGHT = 480;     // the 4:3 shape of the 350-line screen on a monitor
constexpr int DEFAULT_SCALE = 2;

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Rect&) const = default;
};

// Height of the picture at 1x: 350 lines, or 480 when stretched to 4:3.
int unscaledHeight(bool stretched);

// The window's first size: the default whole factor, or the largest one that fits the
// usable screen area when the default does not (at least 1).
Rect initialWindowSize(int usableWidth, int usableHeight, bool stretched);

// The picture's place in a window of that size: the largest whole factor that fits,
// centred; a window smaller than 1x gets the largest picture of the same shape that fits.
Rect placePicture(int windowWidth, int windowHeight, bool stretched);

// For each of `length` window pixels along one axis, the screen pixel it shows.
std::vector<int> nearestSourcePixels(int length, int sourceLength);

// How the mouse's window coordinates fall on the text screen: the picture's place in drawn
// pixels, and how many drawn pixels make one unit of the mouse's coordinates (1 unless the
// window system counts in points of another size).
struct CellMapping {
    Rect picture{0, 0, SCREEN_PIXEL_WIDTH, SCREEN_PIXEL_HEIGHT};
    double pixelsPerPointX = 1;
    double pixelsPerPointY = 1;
};

struct CellPoint {
    int col = 0;
    int row = 0;
    bool operator==(const CellPoint&) const = default;
};

// The text cell (1-based) under the mouse at window coordinates (x, y). Beside the picture it
// is a cell off the screen (column 0, row 26 and so on), for the mouse event to settle.
CellPoint cellAtPoint(const CellMapping& mapping, int x, int y);

}  // namespace platform
