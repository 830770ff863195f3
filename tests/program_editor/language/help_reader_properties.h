// What must hold for any bytes read as a help file, shared by the fuzz target and the test that
// replays its corpus. Header-only: the fuzz target links no test library. Returns an empty text
// when everything holds, otherwise what went wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_editor/language/help_file.h"

namespace program_editor_test {

// The help text as a file again: each label on its own line before the line it names.
inline std::string helpFileOf(const program_editor::HelpText& help) {
    std::string text;
    size_t label = 0;
    for (size_t line = 0; line <= help.lines.size(); ++line) {
        for (; label < help.labels.size() && help.labels[label].line == static_cast<int>(line);
             ++label)
            text += ":" + help.labels[label].name + "\r\n";
        if (line < help.lines.size()) text += help.lines[line] + "\r\n";
    }
    return text;
}

// Within the limits, labels in file order naming kept lines, no line end inside a line; written
// back, an uncut text reads the same; every label leads to a line the viewer can rest on, whose
// section holds it and is bounded by section ends or the file's ends.
inline std::string checkHelpReader(std::string_view bytes) {
    using namespace program_editor;
    const HelpText help = parseHelpText(bytes);
    const int count = static_cast<int>(help.lines.size());
    if (help.lines.size() > MAX_HELP_LINES) return "more than 2049 lines";
    if (help.labels.size() > MAX_HELP_LABELS) return "more than 1025 labels";
    for (const std::string& line : help.lines)
        if (line.find_first_of("\r\n") != std::string::npos) return "a line end inside a line";
    for (size_t k = 0; k < help.labels.size(); ++k) {
        const HelpLabel& label = help.labels[k];
        if (label.line < 0 || label.line > count) return "a label names no line";
        if (k > 0 && label.line < help.labels[k - 1].line) return "labels out of file order";
        if (label.name.find_first_of("\r\n") != std::string::npos) return "a line end in a label";
    }
    if (!help.cut) {
        const HelpText again = parseHelpText(helpFileOf(help));
        if (again.lines != help.lines) return "written back, other lines";
        if (again.labels.size() != help.labels.size()) return "written back, other labels";
        for (size_t k = 0; k < help.labels.size(); ++k)
            if (again.labels[k].name != help.labels[k].name ||
                again.labels[k].line != help.labels[k].line)
                return "written back, label " + std::to_string(k) + " differs";
    }

    // Each line's kind once: a text of many labels asks of every line of a section per label.
    std::vector<bool> ends;
    for (const std::string& line : help.lines)
        ends.push_back(helpLineKind(line) == HelpLineKind::SECTION_END);
    const auto isEnd = [&](int line) { return ends[static_cast<size_t>(line)]; };
    const std::optional<int> top = restingLine(help, 0);
    for (const HelpLabel& label : help.labels) {
        const std::optional<int> rest = restingLine(help, label.line);
        if (rest.has_value() != top.has_value())
            return "a label leads nowhere in a text with lines";
        if (!rest) continue;
        if (*rest < 0 || *rest >= count || isEnd(*rest)) return "resting on no shown line";
        const HelpSection section = sectionAround(help, *rest);
        if (section.first > *rest || section.last < *rest) return "a section without its line";
        for (int i = section.first; i <= section.last; ++i)
            if (isEnd(i)) return "a section end inside a section";
        if (section.first > 0 && !isEnd(section.first - 1)) return "a section that starts early";
        if (section.last + 1 < count && !isEnd(section.last + 1))
            return "a section that ends early";
    }
    return {};
}

}  // namespace program_editor_test
