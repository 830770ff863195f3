// Web backend: the editor in a web page, built with Emscripten; the program's loops run as they
// are, suspended under Asyncify whenever they wait.
//
// Supports:
//  [x] The displayed page on a 640 x 350 canvas, drawn with the display glyphs and the EGA
//      palette by the raster code the window uses (text_raster.h); only the cells that changed
//      are put on the canvas. Attribute bit 7 and the text cursor blink as in the window.
//  [x] The canvas scaled to the browser window by a whole number of device pixels, the buttons
//      above it.
//  [x] Keys from the page's keyboard events: code page 437 text in the user's layout (AltGr
//      included), every other key with Shift, Ctrl and Alt coded as the PC does
//      (pc_keyboard.h). While the screen has the focus the browser's own shortcuts for those
//      keys are prevented (those the browser never lets a page have, such as Ctrl+W, stay
//      the browser's).
//  [x] Paste (Ctrl+Shift+V, the browser's menu) and text dropped on the page: typed only
//      where text is taken.
//  [x] "Open..." and files dropped on the page: .ZZT, .BRD, .COM and .ZZL files go into the
//      editor's folder under their names in upper case.
//  [x] Every file the editor writes in its folder (saves, exports, font programs; not its
//      settings) is offered as a download at once, under its name there.
//  [x] The editor's folder, the board store and the recovery copies in the browser's storage
//      (IndexedDB), saved after every change: a reloaded tab offers the recovery copy, and the
//      settings stay. One tab at a time holds the folder; another waits for it.
//  [x] Speaker tones as a square wave through Web Audio; silent but timed until the page has
//      had a key (browsers start sound only then).
//  [x] The clock from performance.now(), as seconds since local midnight.
//  [x] Idle: draws what changed, then sleeps without a timer until input, a blink phase or
//      the time asked with wakeBy. Progress of long operations is drawn as it happens.
// Does not: run the game (the test run needs the desktop editor), use the mouse, go full
// screen by a key.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/machine.h"

namespace platform {

// The editor's folder in the page, kept in the browser's storage; the program's current folder.
inline constexpr const char* WEB_FOLDER = "/home/web_user";

// Reads the editor's folder back from the browser's storage and lays out the rest of the file
// system the program expects: its data files, the scratch and state folders inside the folder.
void prepareWebFiles();

// The page's machine. `keptFiles`: files the editor writes in its folder for itself (its
// settings), never offered as downloads.
std::unique_ptr<Machine> openWebMachine(std::set<std::string> keptFiles);

// The program has ended: the page saves the folder and starts the editor anew.
void endWebPage();

}  // namespace platform
