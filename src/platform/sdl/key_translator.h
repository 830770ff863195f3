// SDL keyboard events to the editor's keys: characters in code page 437 from text input, and
// every other key with its modifiers as the PC keyboard reports it (pc_keyboard.h). Text
// dropped on the window is a paste, its keys followed by PASTE_END.
#pragma once

#include <SDL.h>

#include <deque>

#include "platform/pc_keyboard.h"

namespace platform {

// Keys the window keeps for itself.
enum class WindowCommand { NONE, TOGGLE_FULL_SCREEN, TOGGLE_STRETCH };

class KeyTranslator {
public:
    // Appends the keys the event stands for. Feed every SDL_KEYDOWN, SDL_TEXTINPUT and
    // SDL_DROPTEXT in order; the caller frees a dropped text afterwards.
    WindowCommand feed(const SDL_Event& event, std::deque<Key>& keys);
    // Call after each batch of events: an Alt+letter still waiting to see whether text
    // follows it becomes its key.
    void flush(std::deque<Key>& keys);

private:
    WindowCommand keyDown(const SDL_Keysym& keysym, std::deque<Key>& keys);
    void text(const char* utf8, std::deque<Key>& keys);
    void paste(const char* utf8, std::deque<Key>& keys);

    // X11 sends the key's character as text after Alt+key, and so does AltGr with the
    // character it makes (AltGr+Q is "@" on German keyboards): an Alt+key waits for the next
    // event to tell which of the two it was.
    Key pendingAlt_{};
    char pendingChar_ = 0;  // the character marked on the waiting key, in lower case
    // After Alt+key or Ctrl+key, text of that same character is an echo, not typing.
    char echo_ = 0;
    bool shift_ = false;  // Shift as it was at the last key press, for the text it makes
};

}  // namespace platform
