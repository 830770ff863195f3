// The sixteen level meters of the music tester, their levels and how they fall, and the six
// looks (VuStyles) they can take.
#pragma once

#include <array>
#include <string_view>

#include "music/notation/music_notation.h"
#include "platform/text_display.h"

namespace music {

// A meter's look: twelve characters and their colours, position 1 for the top cell of a bar.
// A colour is a digit character whose code − 48 is the colour number ("?" is 15).
struct VuStyle {
    std::string_view name;
    std::string_view characters;
    std::string_view foregrounds;
    std::string_view backgrounds;
};

constexpr int VU_STYLE_COUNT = 6;
constexpr int VU_BARS = 2;        // the style of the first test of a run
constexpr int METER_HEIGHT = 12;  // a hit shows this many cells, the column's label aside

// The styles by number 1..6.
const VuStyle& vuStyle(int number);
// The style after `number`: 1 after 6.
int nextVuStyle(int number);

// The cell of position 1..12 of a style.
platform::Cell meterCell(const VuStyle& style, int position);

// Levels run from −1 (an empty column) to 12 (a fresh hit).
using MeterLevels = std::array<int, METER_COUNT>;

// After a step that made a sound: every level of 0 or more falls by one.
void decayMeters(MeterLevels& levels);

}  // namespace music
