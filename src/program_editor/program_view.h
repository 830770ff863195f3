// The program editor's screen, drawn whole on the work page on every pass: the sidebar with its
// key legends and state labels, the frames, the status line and the fifteen text rows around the
// current line, which always stands on row 13.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/machine.h"
#include "program_editor/language/program_editing.h"

namespace program_editor {

constexpr int CURRENT_ROW = 13;
constexpr uint8_t CURSOR_ATTRIBUTE = 0x30;  // black on cyan

// Rows 5..21 of the sidebar: the key legends and the wrap, syntax and insert states.
void drawEditorSidebar(platform::Machine& m, const ProgramEditor& e);

// The frames, the title, "Line:" and "Bytes:" (the program's size in bytes), the markers of the
// current row and the text rows with the block highlighted and the separators past both ends
// (under the last line, how many lines past the line limit are kept unseen). A line longer than
// the text area is cut to it with a mark in the column after it.
void drawProgramArea(platform::Machine& m, const ProgramEditor& e, size_t programBytes);

// Prints colourLine at the printer's position on the drawing page, no cell past the screen
// column `lastColumn`, and leaves the printer after the last printed character in the last
// piece's colour. Nothing else on the screen changes.
void colourProgramLine(platform::Machine& m, std::string_view text, int lineIndex, int lastColumn);

// The cursor: the cell of the cursor column on the current row shown black on cyan; past the
// text area, the column after it.
void drawTextCursor(platform::Machine& m, const ProgramEditor& e);

// Where a screen cell falls in the text shown around `currentLine`: the line its row shows (held
// to the first and last text rows, and to the program's lines) and the cursor column its column
// stands for (1 for the first text column). Nothing off the text area, unless `held` holds the
// cell to it (a drag that left it).
struct TextPlace {
    int line = 0;
    int column = 1;
};
std::optional<TextPlace> textPlaceAt(const ProgramEditor& e, int currentLine,
                                     platform::ScreenPos cell, bool held);

}  // namespace program_editor
