// Terminal backend: the editor in a text terminal (a console, an xterm, over SSH).
//
// Supports:
//  [x] the displayed page as 80 x 25 cells in the alternate screen; code page 437 as
//      Unicode (control-code glyphs and 127 included), the 16 colours, bit 7 as blink
//  [x] only changed cells are sent after the first frame; full redraw after resize/resume
//  [x] the text cursor where the printer stands, block or underline by its shape
//  [x] a one-line request to enlarge a terminal smaller than 80 x 25; drawing resumes after
//  [x] keys: characters, UTF-8 as code page 437, Ctrl+letters, Alt+letters (Esc prefix), and
//      F1..F12, the cursor and editing keys and Shift+Tab with Shift, Ctrl and Alt (xterm's
//      modifiers, rxvt's endings, Esc prefix), coded as the PC does (pc_keyboard.h); a lone
//      Esc after 50 ms
//  [x] bracketed paste: pasted text arrives as pasted keys (typed only where text is taken)
//  [x] the mouse (SGR reports, 1006, of presses, releases and drags, 1002; the older form
//      read too): presses, releases, drags and the wheel, double clicks counted here; on only
//      while the editor's screen is up
//  [x] raw mode; the terminal restored at the end, on crash signals and on SIGINT, SIGTERM,
//      SIGHUP, SIGQUIT; SIGTSTP suspends, SIGCONT redraws
//  [x] standard error held while the editor's screen is up, written out after it
//  [x] sound through SDL audio when a device opens, silent (but timed) otherwise
//  [x] idle() sleeps in poll() until a key, a signal, a time the program asked for, the end
//      of sound or the closing of the sound device; without any of them it sets no timer (the
//      terminal blinks by itself)
//  [x] the sound device opened at the first tone, paused while nothing plays, closed after
//      some seconds of silence and opened again at the next tone
// Does not: change the font (the terminal keeps its own; glyph loads are kept, not shown),
// show more than 80 x 25 of a bigger terminal.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/result.h"

namespace platform {

// True when standard input and output are both a terminal, which the editor can run in.
bool terminalAvailable();

// A machine on the terminal of standard input and output, reporting the mouse when `mouse`;
// a one-line reason when they are not a terminal or it cannot be set up.
Result<std::unique_ptr<Machine>> openTerminalMachine(bool mouse);

}  // namespace platform
