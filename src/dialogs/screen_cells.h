// The raw cells the dialogs write straight into the work page, named once.
#pragma once

#include "platform/machine.h"

namespace dialogs {

constexpr uint8_t POINTER_CHAR = 16;  // "►": the pointer of a menu, the left list marker
constexpr uint8_t LEFT_MARKER_CHAR = 16;
constexpr uint8_t RIGHT_MARKER_CHAR = 17;   // "◄"
constexpr uint8_t MARKER_ATTRIBUTE = 0x1B;  // light cyan on blue

constexpr platform::Cell POINTER_CELL{POINTER_CHAR, MARKER_ATTRIBUTE};
constexpr platform::Cell LEFT_MARKER_CELL{LEFT_MARKER_CHAR, MARKER_ATTRIBUTE};
constexpr platform::Cell RIGHT_MARKER_CELL{RIGHT_MARKER_CHAR, MARKER_ATTRIBUTE};

}  // namespace dialogs
