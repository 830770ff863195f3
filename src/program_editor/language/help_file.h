// The help file: text lines of four kinds, labels that name places in it, and sections that
// section-end lines divide it into. Reading it needs no screen.
//
// A line starting with ":" is a label naming the next line that is not a label; it is not a
// text line itself. "#END" in any case, alone on its line, ends a section. "$" starts a
// heading, ">" a link line (">target;text"); every other line, an empty one too, is plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace program_editor {

constexpr const char* HELP_FILE_NAME = "KELPO.HLP";
constexpr size_t MAX_HELP_LINES = 2049;
constexpr size_t MAX_HELP_LABELS = 1025;

enum class HelpLineKind { SECTION_END, HEADING, LINK, PLAIN };

struct HelpLabel {
    std::string name;  // the label line without its ":", exactly as written
    int line = 0;      // the text line it names: the count of text lines before it
};

struct HelpText {
    std::vector<std::string> lines;  // the text lines, labels left out; at most 2049
    std::vector<HelpLabel> labels;   // in file order; at most 1025
    // The file held more text lines or labels than are kept: the rest was left out.
    bool cut = false;
};

// The help text of a file's bytes. Lines past the 2049th are left out, and so are labels past
// the 1025th and labels that name a line left out.
HelpText parseHelpText(std::string_view bytes);

HelpLineKind helpLineKind(std::string_view line);

struct HelpLink {
    std::string target;  // between the ">" and the first ";"
    std::string text;    // after that ";"
};
// The target and text of a link line. A link without ";" shows its whole line after the ">",
// which is its target as well.
HelpLink helpLink(std::string_view line);

// The text line the first label of that exact name (case matters) names.
std::optional<int> findLabel(const HelpText& help, std::string_view name);

// The line the viewer rests on for a wanted line: the line itself, or, when that is a section
// end or past the last line, the first line after it that is not a section end, else the last
// one before it. Nothing when every line is a section end.
std::optional<int> restingLine(const HelpText& help, int wanted);

// The lines of the section that holds a line the viewer rests on: first..last, section ends
// left out.
struct HelpSection {
    int first = 0;
    int last = -1;
};
HelpSection sectionAround(const HelpText& help, int line);

}  // namespace program_editor
