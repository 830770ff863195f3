// The command sidebar in screen columns 61..80, redrawn on every frame.
#pragma once

#include <optional>
#include <string>

#include "platform/machine.h"
#include "world/session/session.h"

namespace board_view {

// Draws the sidebar on the work page: title, command legends, the draw-mode and
// default-colours indicators, the six patterns in the current colour with a pointer at
// the pattern in use, and the nine buffer slots.
void drawSidebar(platform::Machine& m, const world::Session& s);

// What a click on the sidebar chooses: a pattern (0..5, the buffer slots 7..15) on the patterns'
// row or the pointer's row above it, or the key of the command legend clicked ("C Select color"
// is C, the "D" of the default colours D). Neither anywhere else.
struct SidebarTarget {
    std::optional<int> pattern;
    std::optional<platform::Key> key;
};
SidebarTarget sidebarTargetAt(platform::ScreenPos cell);

// A short message on row 3 of the sidebar, which the legends leave blank: what undo or redo
// did, for a moment. While there is none the row stays blank. A text longer than the row is
// broken between words and takes the title's row above it too.
struct StatusLine {
    static constexpr double SHOWN_SECONDS = 2.0;
    std::string text;
    double until = 0;  // the clock time it goes
};
// Shows the text from `now` on for SHOWN_SECONDS.
void showStatus(StatusLine& line, std::string text, double now);
// Draws the line on the work page while it is due, over the sidebar the frame has drawn.
void drawStatusLine(platform::Machine& m, const StatusLine& line, double now);
// Ends the moment: the line is gone, and taken off the work page (the clean page holds the
// sidebar without it), so that a dialog opened next draws over a sidebar that does not show it.
void endStatus(platform::Machine& m, StatusLine& line);

}  // namespace board_view
