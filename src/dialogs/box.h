// Bevelled boxes and centred titles.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace dialogs {

struct BoxStyle {
    int light;   // top and left edges
    int corner;  // top-right and bottom-left corners
    int dark;    // right and bottom edges
    int background;
};
constexpr BoxStyle RAISED{9, 8, 0, 1};
constexpr BoxStyle SUNKEN{0, 8, 9, 1};

// An opaque box with its interior cleared to the background. Needs right ≥ left + 1 and
// bottom ≥ top, all of it on the screen (1-based rows 1..25, columns 1..80).
void drawBox(platform::Machine& m, int top, int left, int bottom, int right, int light, int corner,
             int dark, int background);
void drawBox(platform::Machine& m, int top, int left, int bottom, int right, const BoxStyle& style);

// Column where a text of this length starts when centred on column 31.
int centredColumn(size_t length);
// Prints the text centred on column 31 of the row, in the caller's print colour.
void drawCenteredText(platform::Machine& m, int row, std::string_view text);

}  // namespace dialogs
