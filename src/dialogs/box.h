// Bevelled boxes and centred titles.
#pragma once

#include <string_view>

#include "platform/attributes.h"
#include "platform/machine.h"

namespace dialogs {

struct BoxStyle {
    int light;   // top and left edges
    int corner;  // top-right and bottom-left corners
    int dark;    // right and bottom edges
    int background;
};
constexpr BoxStyle RAISED{platform::LIGHT_BLUE, platform::DARK_GREY, platform::BLACK,
                          platform::BLUE};
constexpr BoxStyle SUNKEN{platform::BLACK, platform::DARK_GREY, platform::LIGHT_BLUE,
                          platform::BLUE};
// The red box of a warning that stops everything else.
constexpr BoxStyle ALARM{platform::LIGHT_RED, platform::BROWN, platform::BLACK, platform::RED};

// An opaque box with its interior cleared to the background, its edges on the rectangle's.
// Needs two columns and one row at least, all of it on the screen.
void drawBox(platform::Machine& m, platform::ScreenRect box, const BoxStyle& style);

// Column where a text of this length starts when centred on column 31.
int centredColumn(size_t length);
// Prints the text centred on column 31 of the row, in the caller's print colour.
void drawCentredText(platform::Machine& m, int row, std::string_view text);

}  // namespace dialogs
