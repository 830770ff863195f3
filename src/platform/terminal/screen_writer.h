// Turns a text page into the bytes that show it on an ANSI terminal: code page 437 as
// UTF-8, the sixteen text-mode colours as the 16-colour palette, bit 7 as blink, and the
// text cursor. It keeps a copy of what the terminal shows, so that after the first frame
// only the cells that changed are sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/text_display.h"

namespace platform {

class ScreenWriter {
public:
    // The bytes that turn what the terminal shows into `page` with `cursor`; after the
    // first call (or one after invalidate) only the changed cells.
    std::string update(const Page& page, const TextCursor& cursor);
    // The terminal's picture is lost (resized, resumed, overwritten): the next update
    // clears the screen and sends every cell.
    void invalidate();
    // Clears the screen of a terminal of cols x rows and asks it to grow to at least 80 x 25,
    // with the quit question under the request while `asking` (small_screen.h).
    std::string enlargeRequest(int cols, int rows, bool asking);

private:
    void moveTo(std::string& out, int row, int col);
    void setAttribute(std::string& out, uint8_t attr);
    void placeCursor(std::string& out, const TextCursor& cursor);

    Page shown_{};
    bool valid_ = false;
    std::optional<uint8_t> attr_;  // the colours in effect, unknown after a reset
    int row_ = 0;                  // where the terminal's cursor stands; 0 when unknown
    int col_ = 0;
    std::optional<bool> cursorShown_;
    std::optional<bool> blockSent_;  // the cursor shape last sent: block or underline
};

// The SGR parameters for a text attribute, e.g. "97;44;5" for blinking white on blue.
std::string sgrParameters(uint8_t attr);

}  // namespace platform
