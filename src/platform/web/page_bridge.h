// The editor's calls into its page (page.js), one C++ function each. The waits suspend the
// program under Asyncify and let the browser run: the page draws, takes input and plays
// sound meanwhile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::page {

// Sleeps until the page has a record for the editor or `seconds` have passed (without a
// limit when negative). `keysLeft`: keys taken earlier are still to be handed out, so the
// editor is not idle.
void waitForInput(double seconds, bool keysLeft);
// Lets the page draw and take input, and returns at once after.
void breathe();
// The page's next record (events/page_events.h), if any.
std::optional<std::string> takeRecord();

// Puts the rectangle of `frame` (640 x 350 pixels, RGBA bytes) on the canvas.
void draw(const uint32_t* frame, int x, int y, int width, int height);
// Seconds from local midnight to the moment emscripten_get_now() counts from.
double midnightOffset();

// A square wave of `hz` (0: silence) from `delay` seconds from now, `length` seconds long.
void playTone(int hz, double delay, double length);
void silence();

// Mounts the browser's storage at the folder and reads its files back.
void loadFolder(const std::string& hostPath);
// Saves the folder's changes to the browser's storage, in the background.
void saveFolder();
// Offers the file as a download under `name`.
void offerDownload(const std::string& hostPath, const std::string& name);
// The program has ended: the page saves the folder and starts the editor anew.
void ended();

}  // namespace platform::page
