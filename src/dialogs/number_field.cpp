/*
 * Turns the text of an edited field into a number within the caller's limits.
 */
#include "dialogs/number_field.h"

#include <algorithm>

#include "dialogs/edit_field.h"
#include "platform/text_fields.h"

namespace dialogs {

int editNumber(platform::Machine& m, platform::ScreenPos at, int width, int value,
               std::string_view allowed, int lowest, int highest) {
    const std::string typed = editFieldInPlace(m, at, width, std::to_string(value), allowed);
    // With limits 1..9, Esc gives 1, since the 0 is limited too.
    if (wasEscaped(typed)) return std::clamp(0, lowest, highest);
    return platform::leadingNumber(typed, lowest, highest);
}

}  // namespace dialogs
