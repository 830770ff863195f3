/*
 * Reads a library of objects from text and builds a stat record from a chosen entry. After the
 * title and the lines starting with "*", each object is a name line, a parameter line and as many
 * program lines as its parameters announce. An entry keeps the index of its parameter line and a
 * line count instead of the program text, so libraryRecord needs the very library that the entry
 * came from, with its lines unchanged.
 */
#include "program_editor/language/library_file.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/attributes.h"
#include "platform/byte_reader.h"
#include "platform/text_fields.h"
#include "platform/text_lines.h"

namespace program_editor {

namespace {

constexpr size_t MAX_PROGRAM_BYTES = 32767;  // the program length field is 16-bit signed

// The decimal number at the start of a field, after any blanks, limited to lowest..highest.
int fieldValue(std::string_view field, int lowest, int highest) {
    const size_t start = field.find_first_not_of(' ');
    return platform::leadingNumber(start == std::string_view::npos ? "" : field.substr(start),
                                   lowest, highest);
}

}  // namespace

std::string libraryTitle(std::string_view start, size_t limit) {
    platform::ByteReader reader{std::string(start)};
    std::string title;
    while (title.size() < limit) {
        const uint8_t byte = reader.readByte();
        if (byte == '\r' || byte == '\n') break;
        title += static_cast<char>(byte);
    }
    return title;
}

LibraryParameters parseLibraryParameters(std::string_view line) {
    std::array<std::string_view, 7> fields{};
    for (std::string_view& field : fields) {
        // When the commas run out, the remaining fields are empty; text after a seventh comma is
        // ignored.
        const size_t comma = line.find(',');
        field = line.substr(0, comma);
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    }
    // The values must follow the order of the struct's members. The limits let the callers narrow
    // them to bytes and 16-bit words without loss.
    return {
        fieldValue(fields[0], 0, INT_MAX),
        fieldValue(fields[1], 0, 255),
        fieldValue(fields[2], 0, 31),
        fieldValue(fields[3], 0, 7),
        fieldValue(fields[4], INT16_MIN, INT16_MAX),
        fieldValue(fields[5], INT16_MIN, INT16_MAX),
        fieldValue(fields[6], INT16_MIN, INT16_MAX),
    };
}

Library parseLibrary(std::string_view bytes) {
    Library library;
    for (const std::string_view line : platform::textLines(bytes)) library.lines.emplace_back(line);
    const std::vector<std::string>& lines = library.lines;

    // For an empty file this is already past the end, and the library has no entries.
    size_t next = 1;  // past the title
    while (next < lines.size() && lines[next].starts_with('*')) ++next;
    while (next < lines.size()) {
        if (library.entries.size() == MAX_LIBRARY_OBJECTS) {
            library.cut = true;
            break;
        }
        LibraryEntry entry;
        entry.name = lines[next++];
        if (next == lines.size()) {
            library.cut = true;
            break;
        }
        entry.parameterLine = next++;
        const LibraryParameters p = parseLibraryParameters(lines[entry.parameterLine]);
        entry.character = static_cast<uint8_t>(p.character);
        entry.colour = platform::makeAttribute(p.foreground, p.background);
        // If 5 lines are announced and only 3 remain, the entry keeps 3 and the library counts as
        // cut.
        entry.programLines = std::min(static_cast<size_t>(p.programLines), lines.size() - next);
        if (entry.programLines < static_cast<size_t>(p.programLines)) library.cut = true;
        next += entry.programLines;
        library.entries.push_back(std::move(entry));
    }
    return library;
}

world::StatRecord libraryRecord(const Library& library, const LibraryEntry& entry) {
    using namespace world;
    const LibraryParameters p = parseLibraryParameters(library.lines[entry.parameterLine]);
    StatRecord record(statfield::HEADER_SIZE, '\0');
    // The X byte carries the colour attribute here, and P1 below carries the character.
    setStatByte(record, statfield::X, platform::makeAttribute(p.foreground, p.background));
    setStatWord(record, statfield::X_STEP, static_cast<int16_t>(p.xStep));
    setStatWord(record, statfield::Y_STEP, static_cast<int16_t>(p.yStep));
    setStatWord(record, statfield::CYCLE, static_cast<int16_t>(p.cycle));
    setStatByte(record, statfield::P1, static_cast<uint8_t>(p.character));
    for (size_t k = 1; k <= entry.programLines; ++k) {
        const std::string& line = library.lines[entry.parameterLine + k];
        // Only whole lines are taken, each with its end byte. After 32760 bytes a line of 6 still
        // fits, giving 32767; one of 7 ends the program there, even if shorter lines follow.
        if (record.size() - statfield::HEADER_SIZE + line.size() + 1 > MAX_PROGRAM_BYTES) break;
        record += line;
        record += world::PROGRAM_LINE_END;
    }
    // Set last, as the length is known only once the lines are in.
    setStatWord(record, statfield::PROGRAM_LENGTH,
                static_cast<int16_t>(record.size() - statfield::HEADER_SIZE));
    return record;
}

}  // namespace program_editor
