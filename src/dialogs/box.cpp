#include "dialogs/box.h"

#include <cassert>
#include <string>

#include "platform/attributes.h"
#include "platform/rounding.h"

namespace dialogs {

using namespace platform;

void drawBox(platform::Machine& m, int top, int left, int bottom, int right, int light, int corner,
             int dark, int background) {
    assert(right >= left + 1 && bottom >= top && "a box needs two columns and one row at least");
    assert(top >= 1 && left >= 1 && bottom <= platform::SCREEN_ROWS &&
           right <= platform::SCREEN_COLS && "a box lies inside the 80 x 25 screen");
    const auto in = [&](int foreground) { m.setColor(onColour(foreground, background)); };
    const size_t width = static_cast<size_t>(right - left - 1);
    const std::string rule(width, static_cast<char>(196));
    in(light);
    m.printAt(top, left, std::string(1, static_cast<char>(218)) + rule);
    in(corner);
    m.print("\xBF");
    for (int row = top + 1; row < bottom; ++row) {
        in(light);
        m.printAt(row, left, "\xB3" + std::string(width, ' '));
        in(dark);
        m.printAt(row, right, "\xB3");
    }
    in(corner);
    m.printAt(bottom, left, "\xC0");
    in(dark);
    m.print(rule + "\xD9");
}

void drawBox(platform::Machine& m, int top, int left, int bottom, int right,
             const BoxStyle& style) {
    drawBox(m, top, left, bottom, right, style.light, style.corner, style.dark, style.background);
}

int centredColumn(size_t length) {
    return platform::roundHalfEven(31.0 - static_cast<double>(length) / 2.0);
}

void drawCenteredText(platform::Machine& m, int row, std::string_view text) {
    m.printAt(row, centredColumn(text.size()), text);
}

}  // namespace dialogs
