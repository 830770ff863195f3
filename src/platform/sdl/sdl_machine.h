// SDL2 window backend: the editor in a window of its own.
//
// Supports:
//  [x] The displayed page as an 80 x 25 text screen of 8 x 14 cells (640 x 350), scaled by
//      a whole factor (2, or the largest that fits the screen), resizable, centred.
//  [x] Alt+Enter: full screen and back. F11: 4:3 stretch and back.
//  [x] The EGA palette; attribute bit 7 blinks (hidden 1/4 s of every 1/2 s).
//  [x] The text cursor with its scan-line shape, blinking.
//  [x] The display glyphs (loadGlyphs, setAdapterFont), redrawn at the next refresh;
//      STANDARD.CHR until the program installs a font.
//  [x] Keys: code page 437 text; every other key with Shift, Ctrl and Alt coded as the PC
//      does (pc_keyboard.h); keypad without Num Lock, key repeat, Shift.
//  [x] Text dragged onto the window is pasted (typed only where text is taken).
//  [x] The close button: Esc to each open dialog, then Q in the main loop.
//  [x] Speaker tones as a square wave (SdlAudio); silent but timed without an audio device.
//  [x] Idle: redraws only what changed, at most at the display rate, and sleeps in between.
// Does not: use the mouse, remember the window's size or place.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace platform {

// True when an X11 or Wayland display is there to open a window on.
bool displayAvailable();

// Opens the window and the audio device. Nothing when the window cannot be opened; `error`
// then holds a one-line reason.
std::unique_ptr<Machine> openWindowMachine(std::string& error);

}  // namespace platform
