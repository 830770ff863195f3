/*
 * Draws bevelled boxes from code page 437 line characters and centres text for the dialogs,
 * straight onto the machine's screen.
 */
#include "dialogs/box.h"

#include <cassert>
#include <string>

#include "platform/attributes.h"
#include "platform/rounding.h"

namespace dialogs {

using namespace platform;

void drawBox(platform::Machine& m, ScreenRect box, const BoxStyle& style) {
    assert(box.width() >= 2 && box.height() >= 1 && "a box needs two columns and one row at least");
    assert(box.top >= 1 && box.left >= 1 && box.bottom <= platform::SCREEN_ROWS &&
           box.right <= platform::SCREEN_COLS && "a box lies inside the 80 x 25 screen");
    const auto in = [&](int foreground) { m.setColour(onColour(foreground, style.background)); };
    const size_t inside = static_cast<size_t>(box.width() - 2);
    const std::string rule(inside, static_cast<char>(196));
    in(style.light);
    m.printAt(box.topLeft(), std::string(1, static_cast<char>(218)) + rule);
    // No position is needed: the cursor stands just after the top rule, on the right column.
    in(style.corner);
    m.print("\xBF");
    for (int row = box.top + 1; row < box.bottom; ++row) {
        in(style.light);
        m.printAt({row, box.left}, "\xB3" + std::string(inside, ' '));
        in(style.dark);
        m.printAt({row, box.right}, "\xB3");
    }
    // In a box one row high this edge is printed over the top one.
    in(style.corner);
    m.printAt({box.bottom, box.left}, "\xC0");
    in(style.dark);
    m.print(rule + "\xD9");
}

int centredColumn(size_t length) {
    // Halves go to the even column: lengths 13, 14 and 15 give 24.5, 24 and 23.5, and all start at
    // 24.
    return platform::roundHalfEven(31.0 - static_cast<double>(length) / 2.0);
}

void drawCentredText(platform::Machine& m, int row, std::string_view text) {
    m.printAt({row, centredColumn(text.size())}, text);
}

}  // namespace dialogs
