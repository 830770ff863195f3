// The page's keyboard events to the editor's keys. A browser names each key twice: `code`, where
// the key sits ("KeyT", "Numpad8", "F1"), and `key`, what it means in the user's layout ("t",
// "@", "ArrowUp"). Keys that type no text are known by where they sit (the keypad's digits by
// what they mean, since Num Lock decides that), the others by what they type, and every code
// comes from the PC keyboard table (pc_keyboard.h), as on the other backends.
#pragma once

#include <string>

#include "platform/key.h"

namespace platform {

struct DomKeyEvent {
    std::string code;  // KeyboardEvent.code
    std::string key;   // KeyboardEvent.key
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool altGraph = false;  // getModifierState("AltGraph"): the key types the layout's character
};

// The key the event stands for: the character typed (code page 437) alone or with Shift; the
// PC's code with Ctrl or Alt (Alt+T from the key marked T, whatever character the layout's Alt
// or Option makes of it); no key for modifiers alone, dead keys and characters code page 437
// lacks.
Key domKeyPress(const DomKeyEvent& event);

}  // namespace platform
