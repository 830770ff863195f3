// The music tester: plays a line of the game's music notation through the speaker while it
// shows the line with the character being played highlighted, the octave, the length and
// sixteen level meters in the sidebar.
#pragma once

#include <string_view>

#include "music/notation/vu_meters.h"
#include "platform/machine.h"

namespace music {

// What the tester keeps from one line to the next: the meters fall on across lines, and V
// chooses a style for the rest of the run.
struct MusicTesterState {
    int vuStyle = 0;  // 1..6; 0 before the first test, which starts with Bars
    MeterLevels levels{};
};

// Plays `text` (what follows "#PLAY ") drawn on row 13 from column 16 + columnOffset. V
// changes the style. Returns true when Esc stopped it, which silences the speaker at once;
// false when the line was played to its end, its last notes still sounding.
bool testMusicLine(platform::Machine& m, MusicTesterState& state, std::string_view text,
                   int columnOffset);

}  // namespace music
