/*
 * Converts a stat record's program text to a list of lines and back. splitProgram fills the list
 * and puts what passes MAX_LINES in overflow; rebuildProgramText writes both after the header.
 * closeProgramRecord then settles the length field, so it must come after the rebuild.
 */
#include "program_editor/language/program_lines.h"

#include <algorithm>

namespace program_editor {

ProgramLines splitProgram(const world::StatRecord& record) {
    ProgramLines program;
    if (record.size() <= world::statfield::HEADER_SIZE) {
        program.lines.emplace_back();
        return program;
    }
    size_t start = world::statfield::HEADER_SIZE;
    while (start < record.size()) {
        // Tested only while text remains, so a program of exactly 1024 ended lines has no
        // overflow.
        if (program.lines.size() == MAX_LINES) {
            program.overflow = record.substr(start);
            break;
        }
        const size_t end = record.find(world::PROGRAM_LINE_END, start);
        if (end == std::string::npos) {
            program.lines.push_back(record.substr(start));
            break;
        }
        program.lines.push_back(record.substr(start, end - start));
        start = end + 1;
    }
    return program;
}

std::vector<std::string_view> overflowLines(const ProgramLines& program) {
    std::vector<std::string_view> lines;
    const std::string_view rest = program.overflow;
    size_t start = 0;
    while (start < rest.size()) {
        // With no further line end, find gives npos and min turns it into the end of the text;
        // start then passes the size and the loop stops.
        const size_t end = std::min(rest.find(world::PROGRAM_LINE_END, start), rest.size());
        lines.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void rebuildProgramText(world::StatRecord& record, const ProgramLines& program) {
    record.resize(world::statfield::HEADER_SIZE);
    for (const std::string& line : program.lines) {
        record += line;
        record += world::PROGRAM_LINE_END;
    }
    // Added without a line end of its own, so it returns unchanged.
    record += program.overflow;
}

void closeProgramRecord(world::StatRecord& record) {
    const size_t oneEmptyLine = world::statfield::HEADER_SIZE + 1;
    // A rebuilt empty line is the header and a single byte 13, 34 bytes in all.
    if (record.size() == oneEmptyLine && record.back() == world::PROGRAM_LINE_END)
        record.resize(world::statfield::HEADER_SIZE);
    world::setStatWord(record, world::statfield::PROGRAM_LENGTH,
                       static_cast<int16_t>(record.size() - world::statfield::HEADER_SIZE));
}

}  // namespace program_editor
