/*
 * Turns the bytes of a help file into text lines and labels, then answers questions about them by
 * line index. Section ends stay among the lines, so sections are not stored but found by looking
 * outwards from a line. A label's index may be a section end or lie past the last line;
 * restingLine turns it into one that sectionAround can take.
 */
#include "program_editor/language/help_file.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/text_lines.h"

namespace program_editor {

namespace {

bool isSectionEnd(const HelpText& help, int line) {
    return helpLineKind(help.lines[static_cast<size_t>(line)]) == HelpLineKind::SECTION_END;
}

}  // namespace

HelpText parseHelpText(std::string_view bytes) {
    HelpText help;
    for (const std::string_view line : platform::textLines(bytes)) {
        // The label gets the index of the text line still to come: after two text lines it is 2.
        if (!line.empty() && line[0] == ':') {
            // A label after the last kept line would name a line that is not there.
            if (help.labels.size() < MAX_HELP_LABELS && help.lines.size() < MAX_HELP_LINES)
                help.labels.push_back(
                    {std::string(line.substr(1)), static_cast<int>(help.lines.size())});
            else
                help.cut = true;
        } else if (help.lines.size() < MAX_HELP_LINES) {
            help.lines.emplace_back(line);
        } else {
            help.cut = true;
        }
    }
    return help;
}

// Setting bit 0x20 makes "E" (0x45) into "e" (0x65) and leaves "e" as it is.
HelpLineKind helpLineKind(std::string_view line) {
    // Asked of every line a section spans, so the line is looked at in place, not copied.
    if (line.size() == 4 && line[0] == '#' && (line[1] | 0x20) == 'e' && (line[2] | 0x20) == 'n' &&
        (line[3] | 0x20) == 'd')
        return HelpLineKind::SECTION_END;
    if (line.starts_with('$')) return HelpLineKind::HEADING;
    if (line.starts_with('>')) return HelpLineKind::LINK;
    return HelpLineKind::PLAIN;
}

// The line must not be empty. ">a;b;c" gives the target "a" and the text "b;c".
HelpLink helpLink(std::string_view line) {
    const std::string_view rest = line.substr(1);
    const size_t semicolon = rest.find(';');
    if (semicolon == std::string_view::npos) return {std::string(rest), std::string(rest)};
    return {std::string(rest.substr(0, semicolon)), std::string(rest.substr(semicolon + 1))};
}

std::optional<int> findLabel(const HelpText& help, std::string_view name) {
    for (const HelpLabel& label : help.labels)
        if (label.name == name) return label.line;
    return std::nullopt;
}

std::optional<int> restingLine(const HelpText& help, int wanted) {
    const int count = static_cast<int>(help.lines.size());
    for (int line = std::max(wanted, 0); line < count; ++line)
        if (!isSectionEnd(help, line)) return line;
    // For wanted 9 among five lines, the loop above finds nothing and this one starts at 4.
    for (int line = std::min(wanted, count) - 1; line >= 0; --line)
        if (!isSectionEnd(help, line)) return line;
    return std::nullopt;
}

// Only the neighbours are tested, so the line itself must be valid and no section end.
HelpSection sectionAround(const HelpText& help, int line) {
    HelpSection section{line, line};
    while (section.first > 0 && !isSectionEnd(help, section.first - 1)) --section.first;
    const int count = static_cast<int>(help.lines.size());
    while (section.last + 1 < count && !isSectionEnd(help, section.last + 1)) ++section.last;
    return section;
}

}  // namespace program_editor
