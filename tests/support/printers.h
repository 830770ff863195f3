// How the platform's value types appear in test failure messages: a cell as its character
// code and attribute, a key by its name, a screen position or rectangle by its rows and
// columns, a page as its 25 rows of text, instead of raw object bytes.
#pragma once

#include <ostream>

#include "platform/key.h"
#include "platform/screen_geometry.h"
#include "platform/text_display.h"

namespace platform {

void PrintTo(const Cell& cell, std::ostream* out);
void PrintTo(const Key& key, std::ostream* out);
void PrintTo(const ScreenPos& pos, std::ostream* out);
void PrintTo(const ScreenRect& rect, std::ostream* out);
// The characters only: sameScreen (support/snapshot_diff.h) shows where attributes differ.
void PrintTo(const Page& page, std::ostream* out);

}  // namespace platform
