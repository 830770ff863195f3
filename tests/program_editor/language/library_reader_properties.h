// What must hold for any bytes read as an object library, shared by the fuzz target and the test
// that replays its corpus. Header-only: the fuzz target links no test library. Returns an empty
// text when everything holds, otherwise what went wrong.
#pragma once

#include <string>
#include <string_view>

#include "platform/attributes.h"
#include "program_editor/language/library_file.h"

namespace program_editor_test {

// The library as a file again: its title, then each object's name, parameters and program.
inline std::string libraryFileOf(const program_editor::Library& library) {
    using namespace program_editor;
    std::string text = (library.lines.empty() ? std::string() : library.lines[0]) + "\r\n";
    for (const LibraryEntry& entry : library.entries) {
        const LibraryParameters p = parseLibraryParameters(library.lines[entry.parameterLine]);
        text += entry.name + "\r\n";
        text += std::to_string(entry.programLines) + "," + std::to_string(p.character) + "," +
                std::to_string(p.foreground) + "," + std::to_string(p.background) + "," +
                std::to_string(p.xStep) + "," + std::to_string(p.yStep) + "," +
                std::to_string(p.cycle) + "\r\n";
        for (size_t k = 1; k <= entry.programLines; ++k)
            text += library.lines[entry.parameterLine + k] + "\r\n";
    }
    return text;
}

// At most 256 objects, in file order without overlapping, each record within its file; every
// record built from an object is 33 bytes and whole lines of its program, with its colour and
// character where they belong and a length field that counts its program; written back, an
// uncut library whose first object is not named like a comment reads the same.
inline std::string checkLibraryReader(std::string_view bytes) {
    using namespace program_editor;
    using namespace world;
    const Library library = parseLibrary(bytes);
    if (library.entries.size() > MAX_LIBRARY_OBJECTS) return "more than 256 objects";
    size_t next = 1;
    for (const LibraryEntry& entry : library.entries) {
        if (entry.parameterLine < next + 1) return "objects overlap";
        if (entry.parameterLine + entry.programLines >= library.lines.size())
            return "a program past the end of the file";
        next = entry.parameterLine + entry.programLines + 1;
        if (entry.name != library.lines[entry.parameterLine - 1]) return "a name from elsewhere";

        const StatRecord record = libraryRecord(library, entry);
        if (record.size() < statfield::HEADER_SIZE) return "a record shorter than 33 bytes";
        const int length = statWord(record, statfield::PROGRAM_LENGTH);
        if (length < 0 || static_cast<size_t>(length) != record.size() - statfield::HEADER_SIZE)
            return "a length field that does not count the program";
        if (statByte(record, statfield::X) != entry.colour) return "the colour is not in byte 1";
        if (statByte(record, statfield::Y) != 0) return "byte 2 is not 0";
        if (statByte(record, statfield::P1) != entry.character) return "the character is not in P1";
        for (int position = statfield::P2; position < statfield::PROGRAM_LENGTH; ++position)
            if (statByte(record, position) != 0) return "byte " + std::to_string(position) + " set";
        for (int position = statfield::RESERVED;
             position <= static_cast<int>(statfield::HEADER_SIZE); ++position)
            if (statByte(record, position) != 0) return "byte " + std::to_string(position) + " set";
        std::string program;
        for (size_t k = 1; k <= entry.programLines && program.size() < record.size() - 33; ++k)
            program += library.lines[entry.parameterLine + k] + "\r";
        if (record.substr(statfield::HEADER_SIZE) != program) return "a program of other lines";
        const LibraryParameters p = parseLibraryParameters(library.lines[entry.parameterLine]);
        if (entry.colour != platform::makeAttribute(p.foreground, p.background))
            return "a preview in another colour";
    }
    const bool firstNamedLikeAComment =
        !library.entries.empty() && library.entries.front().name.starts_with('*');
    if (!library.cut && !firstNamedLikeAComment) {
        const Library again = parseLibrary(libraryFileOf(library));
        if (again.entries.size() != library.entries.size()) return "written back, other objects";
        for (size_t k = 0; k < library.entries.size(); ++k)
            if (libraryRecord(again, again.entries[k]) !=
                    libraryRecord(library, library.entries[k]) ||
                again.entries[k].name != library.entries[k].name)
                return "written back, object " + std::to_string(k + 1) + " differs";
    }
    return {};
}

}  // namespace program_editor_test
