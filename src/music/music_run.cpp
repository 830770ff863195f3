/*
 * Walks a program's lines, finds the music in each and hands it to the tester until the lines run
 * out or Esc is pressed. musicOfLine strips movement items with the editor's own parser and
 * returns a view into the line, so the line must outlive the result.
 */
#include "music/music_run.h"

#include <algorithm>

namespace music {

namespace {

// The space belongs to the command: a line ending in "#PLAY" has no music.
constexpr std::string_view PLAY_COMMAND = "#PLAY ";
constexpr size_t MAX_MUSIC_TEXT = 42;

bool startsWithPlay(std::string_view text) {
    if (text.size() < PLAY_COMMAND.size()) return false;
    for (size_t i = 0; i < PLAY_COMMAND.size(); ++i) {
        const char c = text[i];
        const char up = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (up != PLAY_COMMAND[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<MusicLine> musicOfLine(std::string_view line, const MusicRunView& view) {
    std::string_view text = line;
    int offset = 0;
    while (!text.empty() && (text.front() == '/' || text.front() == '?')) {
        const std::optional<size_t> item = view.parseMovement(text);
        // An item of length 0 would keep this loop on the same character for ever.
        if (!item || *item == 0) return std::nullopt;
        // Removing more than the text holds would be undefined, hence the limit.
        const size_t length = std::min(*item, text.size());
        offset += static_cast<int>(length);
        text.remove_prefix(length);
    }
    if (!startsWithPlay(text)) return std::nullopt;
    return MusicLine{text.substr(PLAY_COMMAND.size(), MAX_MUSIC_TEXT), offset};
}

void testMusicRun(platform::Machine& m, MusicTesterState& state,
                  const std::vector<std::string>& lines, int currentLine,
                  const MusicRunView& view) {
    for (int j = std::max(currentLine, 0); j < static_cast<int>(lines.size()); ++j) {
        // Comes before the search for music, so lines without any are shown too, and the tester
        // draws over the finished view.
        view.showLine(j);
        const std::optional<MusicLine> music = musicOfLine(lines[static_cast<size_t>(j)], view);
        if (music && testMusicLine(m, state, music->text, music->columnOffset)) return;
    }
}

}  // namespace music
