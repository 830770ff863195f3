/*
 * Remembers the state last drawn, so that damage can name the cells that differ and draw can
 * rasterise those alone before presenting the frame.
 */
#include "platform/sdl/window_picture.h"

namespace platform {

WindowPicture::WindowPicture(TextWindow& window)
    : window_(window), frame_(static_cast<size_t>(SCREEN_PIXEL_WIDTH) * SCREEN_PIXEL_HEIGHT) {}

Damage WindowPicture::damage(const DisplayState& wanted) const {
    if (!shownOnce_ || window_.needsWholeRedraw()) return wholeScreen();
    return changedCells(shown_, wanted);
}

void WindowPicture::draw(const DisplayState& wanted, const Damage& damage,
                         const FontBytes& glyphs) {
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        if (!damage[row].empty())
            rasteriseRow(wanted.page, row + 1, glyphs, wanted.blinkHidden, wanted.cursor,
                         frame_.data() + row * ROW_PIXELS, damage[row]);
    }
    // frame_ still holds the undamaged cells from earlier draws, so the window can repaint itself
    // whole from it.
    window_.present(frame_.data(), damage);
    shown_ = wanted;
    shownOnce_ = true;
}

}  // namespace platform
