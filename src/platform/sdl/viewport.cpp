/*
 * Sizes and centres the picture in whole pixels, and maps drawn pixels back to screen pixels and
 * mouse points back to text cells. Both sizing functions take the 1x height from one helper, so
 * the stretch changes only the height. The functions keep no state: the mouse lookup works from
 * the placement held in the mapping it is given.
 */
#include "platform/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace platform {

int unscaledHeight(bool stretched) {
    return stretched ? STRETCHED_HEIGHT : SCREEN_PIXEL_HEIGHT;
}

Rect initialWindowSize(int usableWidth, int usableHeight, bool stretched) {
    const int height = unscaledHeight(stretched);
    // The tighter axis decides: stretched, 1280 x 800 gives min(2, 1) = 1.
    const int fitting = std::min(usableWidth / SCREEN_PIXEL_WIDTH, usableHeight / height);
    const int scale = std::max(1, std::min(DEFAULT_SCALE, fitting));
    return Rect{0, 0, SCREEN_PIXEL_WIDTH * scale, height * scale};
}

Rect placePicture(int windowWidth, int windowHeight, bool stretched) {
    const int height = unscaledHeight(stretched);
    const int scale = std::min(windowWidth / SCREEN_PIXEL_WIDTH, windowHeight / height);
    Rect picture;
    // Integer division makes the scale 0 once either side is below 1x. A 600 x 400 window,
    // unstretched, then takes its full width and 600 * 350 / 640 = 328 lines.
    if (scale >= 1) {
        picture.w = SCREEN_PIXEL_WIDTH * scale;
        picture.h = height * scale;
    } else if (static_cast<long>(windowWidth) * height <=
               static_cast<long>(windowHeight) * SCREEN_PIXEL_WIDTH) {
        picture.w = windowWidth;  // the width limits
        picture.h = static_cast<int>(static_cast<long>(windowWidth) * height / SCREEN_PIXEL_WIDTH);
    } else {
        picture.h = windowHeight;
        picture.w = static_cast<int>(static_cast<long>(windowHeight) * SCREEN_PIXEL_WIDTH / height);
    }
    picture.w = std::max(picture.w, 1);
    picture.h = std::max(picture.h, 1);
    picture.x = (windowWidth - picture.w) / 2;
    picture.y = (windowHeight - picture.h) / 2;
    return picture;
}

std::vector<int> nearestSourcePixels(int length, int sourceLength) {
    // A length of zero or less gives an empty list, so the loop never divides by zero. With 960
    // window pixels over 640, the first four show 0, 0, 1 and 2.
    std::vector<int> source(static_cast<size_t>(std::max(length, 0)));
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<int>(static_cast<long>(i) * sourceLength / length);
    return source;
}

}  // namespace platform

namespace platform {

namespace {

// The cell along one axis: whole cells from the picture's start, counted down (floor) on its
// near side too, so that a point just before the picture is the cell before the first.
int cellAlong(double drawn, int start, int length, int screenPixels, int cellPixels) {
    const double screenPixel = (drawn - start) * screenPixels / std::max(length, 1);
    // With a start of 100 and a 2x picture, point 99 is screen pixel -0.5, which floors to cell -1
    // and returns 0; truncation would return column 1.
    return static_cast<int>(std::floor(screenPixel / cellPixels)) + 1;
}

}  // namespace

CellPoint cellAtPoint(const CellMapping& mapping, int x, int y) {
    const Rect& p = mapping.picture;
    return {cellAlong(x * mapping.pixelsPerPointX, p.x, p.w, SCREEN_PIXEL_WIDTH, CELL_PIXEL_WIDTH),
            cellAlong(y * mapping.pixelsPerPointY, p.y, p.h, SCREEN_PIXEL_HEIGHT, GLYPH_HEIGHT)};
}

}  // namespace platform
