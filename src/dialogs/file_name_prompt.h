// The "Type filename:" prompt with which every new file name is typed (saving a world,
// exporting a board or a program, saving a font).
#pragma once

#include <functional>
#include <string>

#include "platform/machine.h"

namespace dialogs {

// Draws the prompt box over the board area and lets the user edit `initial` in a field of 12
// columns of FILENAME_CHARS, showing the work page while the field is edited and the visible
// page afterwards. The field holds 12 characters, or the whole of a longer initial name, which
// then scrolls inside the 12 columns. Returns the typed name, or the empty text when the field
// was emptied or left with Esc.
std::string promptFileName(platform::Machine& m, const std::string& initial);

// Whether the caller may replace the existing file at a typed name without asking.
using Replaceable = std::function<bool(const std::string& dosName)>;

// promptFileName for a file about to be written: a typed name at which a file stands that
// `replaceable` does not allow asks "NAME exists. Replace it? (Y/N)" first, and N returns to
// the field with the typed name. Returns the name to write, or the empty text.
std::string promptNewFileName(platform::Machine& m, const std::string& initial,
                              const Replaceable& replaceable);

}  // namespace dialogs
