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
//  [x] The mouse: presses, releases, drags from cell to cell and the wheel, at the cell under
//      the pointer whatever the window's size, full screen or 4:3; SDL's double clicks.
//  [x] The close button: Esc to each open dialog, then Q in the main loop.
//  [x] Speaker tones as a square wave (SdlAudio), the device opened at the first tone, paused
//      while nothing plays, closed after some seconds of silence and opened again at the next
//      tone; silent but timed without an audio device.
//  [x] Idle: draws the changed cells at once (the picture that answers a key at once, any other
//      at most once per display refresh), then sleeps with no timer until input, a blink
//      phase, the time asked with wakeBy, the end of sound or the closing of the audio device.
//  [x] Blinks on the quarter- and eighth-seconds of clock(), in step with the editor's cursor.
//  [x] Progress of long operations shown as it happens (showProgress), events kept flowing.
//  [x] The picture scaled on the GPU by the SDL renderer when the display renders directly,
//      on the CPU otherwise; laid out for the window's real size.
// Does not: remember the window's size or place.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/result.h"

namespace platform {

// True when an X11 or Wayland display is there to open a window on.
bool displayAvailable();

// Opens the window (the audio device waits for the first tone); a one-line reason when the
// window cannot be opened.
Result<std::unique_ptr<Machine>> openWindowMachine();

}  // namespace platform
