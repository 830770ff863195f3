// What the music tester shows during a step, drawn on the work page: the sidebar (rows 5..21 of
// columns 61..80) with the octave, the length, the style's name and the meters, and the line on
// row 13 with the step's character in white.
#pragma once

#include <string_view>

#include "music/music_tester.h"
#include "music/notation/music_notation.h"
#include "platform/machine.h"

namespace music {

constexpr int LINE_ROW = 13;
constexpr int LINE_COLUMN = 16;  // of the text's first character, before the column offset

void drawTesterScreen(platform::Machine& m, const MusicTesterState& state, std::string_view text,
                      int columnOffset, const MusicStep& step);

// Whether the cell is on the row that names V ("VUs (V): ..."), the key the tester asks for.
bool onStyleLabel(platform::ScreenPos cell);

}  // namespace music
