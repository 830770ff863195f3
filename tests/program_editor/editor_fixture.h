// Running the program editor on a stat record with scripted keys, and reading its screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"
#include "world/format/model.h"

namespace program_editor_test {

struct EditorRun {
    world::StatRecord record;
    platform::Page screen;  // the displayed page when the editor closed or the keys ran out
    platform::Page work;    // the work page at that moment
    bool closed = false;    // Esc closed the editor before the keys ran out
};

// A stat record at (5, 5) holding the program, its length field counting it.
world::StatRecord recordWith(const std::string& program);

EditorRun runEditor(const world::StatRecord& record, std::string_view keys);
// The same with the most bytes the record may take on its board.
EditorRun runEditor(const world::StatRecord& record, std::string_view keys, size_t largestRecord);
// The same opened on the line with this 0-based index, as the world check's findings open it.
EditorRun runEditorAt(const world::StatRecord& record, std::string_view keys, int startLine);

// The characters of a screen row from `col` on, `length` cells.
std::string rowText(const platform::Page& page, int row, int col, int length);
platform::Cell cellAt(const platform::Page& page, int row, int col);
// The editor's status row: "Line: a/b" from column 8 to "Bytes: n" ending at column 53.
std::string statusRow(const platform::Page& page);
// The cursor column the screen shows on row 13 (its cell black on cyan); 0 when none is.
int shownCursorColumn(const platform::Page& page);

// n lines "line 1" .. "line n", each ended.
std::string numberedLines(int count);

}  // namespace program_editor_test
