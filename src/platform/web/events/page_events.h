// What the page hands the editor, one record at a time: a key pressed, text pasted, a file the
// user put into the editor's folder, the mouse on the screen. The page writes each record as
// fields separated by tabs, its kind first; text comes last, so that it may hold tabs itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/mouse.h"
#include "platform/web/events/dom_keys.h"

namespace platform {

struct PageEvent {
    enum class Kind { KEY, PASTE, FILE_ADDED, MOUSE };
    Kind kind = Kind::KEY;
    DomKeyEvent key;   // KEY
    Mouse mouse;       // MOUSE
    std::string text;  // PASTE: UTF-8
    std::string name;  // FILE_ADDED: the file's name in the folder
};

// The modifier flags of a key record, added up.
constexpr int PAGE_SHIFT = 1;
constexpr int PAGE_CTRL = 2;
constexpr int PAGE_ALT = 4;
constexpr int PAGE_ALT_GRAPH = 8;

// Reads one record:
//   key  TAB code TAB key TAB flags    (flags: the sum of the PAGE_ values held, in decimal)
//   paste TAB text
//   file TAB name
//   mouse TAB action TAB button TAB column TAB row TAB flags TAB clicks
//         (action: press, release, drag, up or down, the wheel's two; button: the DOM's
//         MouseEvent.button, 0 left, 1 middle, 2 right; the screen cell from 1; flags as for a
//         key; clicks: MouseEvent.detail, 2 for a double click's second press)
// Nothing for a record of another kind or with fields missing.
std::optional<PageEvent> parsePageEvent(std::string_view record);

}  // namespace platform
