// Object library files (.ZZL): ready-made objects, each a name, a parameter line and its
// program. Reading one needs no screen.
//
// Line 1 is the library's title and is skipped whatever it holds; lines starting with "*" that
// follow it are comments. Then come records to the end of the file: a name line, a parameter
// line of seven decimal fields separated by commas (program lines, character, foreground 0..31,
// background 0..7, X-step, Y-step, cycle), and as many program lines as the first field says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/format/model.h"

namespace program_editor {

constexpr size_t MAX_LIBRARY_OBJECTS = 256;

struct LibraryParameters {
    int programLines = 0;  // 0 or more
    int character = 0;     // 0..255
    int foreground = 0;    // 0..31, 16..31 blinking
    int background = 0;    // 0..7
    int xStep = 0;         // X-step, Y-step and cycle: -32768..32767
    int yStep = 0;
    int cycle = 0;
};

// The seven fields of a parameter line. Each is read as the decimal number at its start, blanks
// before it allowed, and limited to its range; a missing field or one that does not start with
// a number reads as 0.
LibraryParameters parseLibraryParameters(std::string_view line);

struct LibraryEntry {
    std::string name;
    uint8_t character = 0;
    uint8_t colour = 0;        // makeAttribute(foreground, background)
    size_t parameterLine = 0;  // index of its parameter line in Library::lines
    size_t programLines = 0;   // program lines the file holds for it
};

struct Library {
    std::vector<std::string> lines;  // the file's lines
    std::vector<LibraryEntry> entries;
    // Something could not be read whole: a record ended before its program did, a last record
    // had no parameter line, or objects past the 256th were left out.
    bool cut = false;
};

// The library's title as a list of files shows it: the text of a file's first bytes before the
// first line end, at most `limit` characters. Bytes past the end read as 26, as every reader of
// files reads them, so an empty file still has a title.
std::string libraryTitle(std::string_view start, size_t limit);

// The objects of a library file's bytes, at most 256. A record the file ends inside keeps the
// program lines it has; a name line with no parameter line after it is no object.
Library parseLibrary(std::string_view bytes);

// The chosen object as a stat record: byte 1 its colour (where X belongs: the caller uses it
// for the tile and then writes the position over it), X-step, Y-step, cycle and P1 (its
// character) from the parameter line, the program length, then each program line followed by
// byte 13. A program is cut after the last whole line that keeps it within 32767 bytes, the most
// a record's length field can say.
world::StatRecord libraryRecord(const Library& library, const LibraryEntry& entry);

}  // namespace program_editor
