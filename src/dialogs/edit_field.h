// The one-line text field with a per-call set of allowed characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"

namespace dialogs {

// Allowed-character sets; the empty set stands for every character 32..255.
constexpr std::string_view FILENAME_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.\\~!@#$%^&{}-_";
constexpr std::string_view UNSIGNED_DIGITS = "0123456789";
constexpr std::string_view SIGNED_DIGITS = "0123456789-";
constexpr std::string_view WORLD_INFO_DIGITS = "1234567890-";
constexpr std::string_view ANY_CHARS = "";

// What editField returns when the user pressed Esc.
inline const std::string ESCAPED(1, '\x1B');
inline bool wasEscaped(const std::string& result) {
    return result == ESCAPED;
}

// Edits `initial` at the printer's position in the print colour, at most maxLength
// characters, shown in maxLength columns. Starts in insert mode with the cursor at the start.
// Enter returns the text, Esc returns ESCAPED. A longer initial text is cut to maxLength.
// Pasted keys only type the allowed characters: an Enter or Esc in a paste answers nothing.
std::string editField(platform::Machine& m, int maxLength, const std::string& initial,
                      std::string_view allowed);

// The same field shown in `columns` columns. When maxLength is larger the text scrolls inside
// them to keep the cursor in view, so the field never draws past its last column however long
// its text; otherwise it is exactly editField's.
std::string editScrollingField(platform::Machine& m, int maxLength, int columns,
                               const std::string& initial, std::string_view allowed);

// editField at `at` with the work page on display while it runs, as every dialog field is
// edited (the field redraws only itself, on the work page); the visible page is on display
// again afterwards.
std::string editFieldInPlace(platform::Machine& m, platform::ScreenPos at, int maxLength,
                             const std::string& initial, std::string_view allowed);

}  // namespace dialogs
