// The object program editor: the full-screen, modal editor of a stat's program.
#pragma once

#include <cstddef>

#include "music/music_tester.h"
#include "platform/known_files.h"
#include "platform/machine.h"
#include "world/format/model.h"

namespace program_editor {

// Edits the program of the stat record in place. After every change the record is a whole one
// (its program length field counts its text), so that the caller may store it at any pass, for
// a recovery copy. On return the record holds the edited program (none when it is one empty
// line) and its program length field counts it; the work page holds the clean page again, the
// caller's screen. A record left unchanged by the user keeps every byte,
// so a stat that borrows another's program (a negative length) stays bound.
//
// `largestRecord` is the most bytes the record may take on its board; a program that would pass
// it (and is longer than the old one) is refused on closing with a message, the old one kept.
// `music` is the music tester's state that Alt+T plays with, kept by the caller from one
// opening to the next. The exports (F3, F10) ask before they replace a file that `files` says
// this run did not write, and note what they wrote there. Without them, the room of a board
// that holds nothing else is used, the tester starts afresh and no file counts as written. The
// cursor starts on line `startLine` (0-based), or the last line of a shorter program.
void editProgram(platform::Machine& m, world::StatRecord& record);
void editProgram(platform::Machine& m, world::StatRecord& record, size_t largestRecord,
                 music::MusicTesterState& music, platform::KnownFiles& files, int startLine = 0);

}  // namespace program_editor
