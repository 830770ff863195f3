// What a pixel display (the window, the web page's canvas) shows, kept so that a refresh redraws
// only the cells that changed, and when a blink next changes it, so that the display sleeps
// until then.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"
#include "platform/text_raster.h"

namespace platform {

struct DisplayState {
    Page page{};
    TextCursor cursor{};
    bool blinkHidden = false;
    uint64_t glyphGeneration = 0;
};

// What a refresh must redraw: by text row (index r - 1 for row r), the columns that changed.
using Damage = IntIndexed<ColumnSpan, SCREEN_ROWS>;
Damage wholeScreen();
bool anyDamage(const Damage& damage);

// The picture of `page` with `cursor` at `clockSeconds` of the machine's clock: blinking
// characters and the text cursor hidden in the dark phases of theirs (blink_clock.h).
DisplayState displayAt(const Page& page, const TextCursor& cursor, uint64_t glyphGeneration,
                       double clockSeconds);

// The cells whose pixels differ between the state on screen and the wanted one, as the span
// of changed columns in each text row.
Damage changedCells(const DisplayState& shown, const DisplayState& wanted);

// Seconds from `clockSeconds` until a blink next changes the picture of `page` with `cursor`:
// the characters' blink when one of them blinks, the cursor's while it is shown. Infinite when
// nothing on the page blinks.
double secondsToNextBlink(const Page& page, const TextCursor& cursor, double clockSeconds);

}  // namespace platform
