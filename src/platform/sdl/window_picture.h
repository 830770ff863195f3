// The window's picture of the displayed page: what it shows now, and the drawing of the cells
// that differ from what is wanted. The window machine draws through it, and so do the
// benchmarks of a frame in the window.
#pragma once

#include <vector>

#include "platform/display_state.h"
#include "platform/sdl/text_window.h"

namespace platform {

class WindowPicture {
public:
    explicit WindowPicture(TextWindow& window);

    // The cells of `wanted` that the window does not show yet: all of them before the first
    // picture and whenever the window must be drawn whole (resized, exposed).
    Damage damage(const DisplayState& wanted) const;
    // Draws those cells of `wanted` with the display's glyphs; the window shows `wanted` then.
    void draw(const DisplayState& wanted, const Damage& damage, const FontBytes& glyphs);

private:
    TextWindow& window_;
    DisplayState shown_;
    bool shownOnce_ = false;
    std::vector<uint8_t> frame_;  // 640 x 350 colour numbers, as last drawn
};

}  // namespace platform
