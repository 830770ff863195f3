// What the window shows, kept so that a refresh redraws only the text rows that changed.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/machine.h"
#include "platform/sdl/text_raster.h"

namespace platform {

struct DisplayState {
    Page page{};
    TextCursor cursor{};
    bool blinkHidden = false;
    uint64_t glyphGeneration = 0;
};

using RowSet = std::bitset<SCREEN_ROWS>;  // bit r - 1 stands for text row r

// The rows whose pixels differ between the state on screen and the wanted one.
RowSet changedRows(const DisplayState& shown, const DisplayState& wanted);

}  // namespace platform
