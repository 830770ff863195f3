// Alt+T of the program editor: every music line of a program, from the current line to the
// last, through the music tester.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/music_tester.h"
#include "platform/machine.h"

namespace music {

// What the run takes from the program editor.
struct MusicRunView {
    // Draws the editor's view with line `line` (0-based) on row 13, as its status line says,
    // without the block highlight and leaving the sidebar as it is, and presents it.
    std::function<void(int line)> showLine;
    // The length of the valid movement item at the start of a text that begins with "/" or
    // "?", or nothing when it is not valid.
    std::function<std::optional<size_t>(std::string_view text)> parseMovement;
};

// A line's music: the text after its movement items and "#PLAY " (at most 42 characters), and
// the column offset of that text's first character past "#PLAY ". Nothing for a line that has
// no music command.
struct MusicLine {
    std::string_view text;
    int columnOffset = 0;
};
std::optional<MusicLine> musicOfLine(std::string_view line, const MusicRunView& view);

// Shows and plays lines currentLine .. last in turn; lines without music pass at once. Esc in
// the tester ends the run.
void testMusicRun(platform::Machine& m, MusicTesterState& state,
                  const std::vector<std::string>& lines, int currentLine, const MusicRunView& view);

}  // namespace music
