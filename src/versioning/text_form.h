// The world text form: a world file as lines a person can read and a line-based diff can follow,
// which reads back to the very bytes it was written from. Its layout is described in this
// folder's README.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "versioning/world_content.h"

namespace versioning {

// The first line, which names the form and its version.
inline constexpr std::string_view TEXT_FORM_HEADING = "zzt-world-text 1";

// The line that starts a stat's program, and the one for a program whose last line has no line
// end (byte 13).
inline constexpr std::string_view PROGRAM_HEADING = "program";
inline constexpr std::string_view OPEN_PROGRAM_HEADING = "program (last line without line end)";

std::string worldText(const WorldContent& content);

// The content a text holds; "line N: what is wrong" when it is not the text form.
platform::Result<WorldContent> readWorldText(std::string_view text);

// A program's text as its lines, and whether its last line ends without a line end (byte 13).
struct ProgramLines {
    std::vector<std::string> lines;
    bool lastLineOpen = false;
};
ProgramLines programLines(std::string_view program);
std::string programOfLines(const ProgramLines& lines);
// The lines of a stat's own program; none when it has no text of its own.
ProgramLines statProgram(const world::StatRecord& record);

}  // namespace versioning
