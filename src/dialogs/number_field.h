// Numbers typed into the settings dialogs' fields.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"

namespace dialogs {

// Edits `value` in a field of `width` characters of `allowed` at `at`, in the print colour,
// with the work page on display while it runs (editFieldInPlace). Returns the number typed,
// limited to lowest..highest; Esc and an emptied field read as 0.
int editNumber(platform::Machine& m, platform::ScreenPos at, int width, int value,
               std::string_view allowed, int lowest, int highest);

}  // namespace dialogs
