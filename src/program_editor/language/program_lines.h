// An object program as the editor holds it: the stat record's text after byte 33 cut into
// lines at every byte 13, and joined back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "world/format/model.h"

namespace program_editor {

constexpr size_t MAX_LINES = 1024;
constexpr size_t LINE_WIDTH = 42;  // typing, joining and importing keep lines this short

struct ProgramLines {
    std::vector<std::string> lines;  // at least one line, at most MAX_LINES
    // The text after the MAX_LINES-th line end of a longer program, kept byte for byte so that
    // closing the editor never drops the lines it could not hold.
    std::string overflow;
};

// The record's program as lines. No text (a 33-byte record) is one empty line; a final line
// end starts no further line; text after the last line end is the last line.
ProgramLines splitProgram(const world::StatRecord& record);

// The overflow's lines, cut as splitProgram cuts a program: what the editor keeps unseen.
std::vector<std::string_view> overflowLines(const ProgramLines& program);

// The record becomes its first 33 bytes, every line followed by byte 13, then the overflow.
void rebuildProgramText(world::StatRecord& record, const ProgramLines& program);

// The record as a stat keeps it after editing: a program of one empty line becomes no program,
// and the program length field counts the text.
void closeProgramRecord(world::StatRecord& record);

}  // namespace program_editor
