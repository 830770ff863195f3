/*
 * Holds the meter looks as parallel strings, so one index picks a cell's character and both its
 * colours. vuStyle selects a look, meterCell turns one of its positions into a screen cell, and
 * decayMeters lowers the levels independently of the look.
 */
#include "music/notation/vu_meters.h"

#include <algorithm>

namespace music {

namespace {

constexpr std::array<VuStyle, VU_STYLE_COUNT> VU_STYLES{{
    {"None", "            ", "000000000000", "000000000000"},
    {"Bars", "\xDB\xB2\xB1\xB0 \xB0\xB1\xB2\xDB\xB2\xB1\xB0", "????88888888", "777777770000"},
    {"Lines", "..:|\xB3\xB3\xB3\xB3\xB3\xB3\xB3\xB3", "2:::::::::::", "000000000000"},
    {"Flames", "\xB0\xB1\xB2\xB0\xB1\xB2\xB2\xB1\xB0\xB0\xB1\xB2", "444<<<<<<>>>", "000444666666"},
    {"Snakes", "o()()()()()(", ":22222222222", "000000000000"},
    {"Rainbow", "\xB0\xB1\xB2\xB1\xB0\xB1\xB2\xB1\xB0\xB1\xB0\xB1", "<<<<<99993>>", "665555333222"},
}};

int colourOfDigit(char digit) {
    return digit - '0';
}

}  // namespace

const VuStyle& vuStyle(int number) {
    // Clamping keeps the index inside the table: 0 gives the first style.
    return VU_STYLES[static_cast<size_t>(std::clamp(number, 1, VU_STYLE_COUNT) - 1)];
}

int nextVuStyle(int number) {
    return number % VU_STYLE_COUNT + 1;
}

// The position must be 1..12, as nothing checks it. Bars at 1 has '?' on '7': 7 * 16 + 15 = 127.
platform::Cell meterCell(const VuStyle& style, int position) {
    const size_t i = static_cast<size_t>(position - 1);
    const int attribute =
        colourOfDigit(style.backgrounds[i]) * 16 + colourOfDigit(style.foregrounds[i]);
    return {static_cast<uint8_t>(style.characters[i]), static_cast<uint8_t>(attribute)};
}

void decayMeters(MeterLevels& levels) {
    for (int& level : levels)
        if (level >= 0) --level;
}

}  // namespace music
