/*
 * Draws the program editor's screen from a ProgramEditor and turns screen cells back into places
 * in its text. Nothing is remembered here between calls: which lines show follows from the current
 * line alone, so the rows scroll under a fixed current row. drawProgramArea lays the frames first
 * and then the rows over them, and drawTextCursor has to come after it, since it recolours a cell
 * the rows would overwrite. textPlaceAt reverses the same layout for the mouse, so a change to the
 * rows or columns must be made in both directions.
 */
#include "program_editor/program_view.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dialogs/box.h"
#include "dialogs/scrolling_list.h"
#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"
#include "program_editor/language/syntax_colouring.h"

namespace program_editor {

namespace {

using namespace dialogs;
using namespace platform;
using platform::WORK_PAGE;

constexpr int STATE_COLUMN = 67;
constexpr int INSERT_COLUMN = 68;
constexpr int STATUS_ROW = 22;
constexpr int STATUS_COLUMN = 8;
constexpr int BYTES_END_COLUMN = 53;
constexpr int TEXT_ROWS = 15;
// Past either end of the program, 42 columns of "·" (250) and "─" (196).
constexpr std::string_view SEPARATOR =
    " \xFA \xC4 \xC4\xC4 \xC4\xC4\xC4 \xC4\xC4\xC4\xC4 \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 "
    "\xC4\xC4\xC4\xC4 \xC4\xC4\xC4 \xC4\xC4 \xC4 \xFA ";

struct Legend {
    int row;
    std::string_view key;
    std::string_view label;
};
// These are labels only; the keys themselves are handled in handleKey and editProgram.
// drawEditorSidebar prints the states over rows 8, 9 and 15 by number, so moving one of those
// legends means changing the row there too.
constexpr Legend LEGENDS[] = {
    {5, "F1", "Help"},           {6, "F2", "Import"},     {7, "F3", "Export program"},
    {8, "F4", "Wrap at:"},       {9, "F5", "Syntax"},     {10, "F6", "Insert char"},
    {11, "F7", "Block start"},   {12, "F8", "Block end"}, {13, "F9", "Remove block"},
    {14, "F10", "Export block"}, {15, "Ins", "Insert"},   {16, "Alt+T", "Test music"},
    {17, "Ctrl+Y", "Del line"},
};

uint8_t stateColour(bool on) {
    return onColour(on ? WHITE : LIGHT_GREY, BLUE);
}

// A line longer than the text area (only a program written elsewhere has one) is shown cut to
// it, with this mark in the column after it, so that nothing reaches the frame or the sidebar.
constexpr int MARK_COLUMN = TEXT_COLUMN + static_cast<int>(LINE_WIDTH);
constexpr platform::Cell GOES_ON_MARK{175, onColour(LIGHT_CYAN, BLUE)};  // "»"

// Under the last line of a program longer than the editor holds, in place of the separator.
std::string keptLinesNote(size_t count) {
    const std::string note =
        "... " + std::to_string(count) + (count == 1 ? " more line kept" : " more lines kept");
    // An odd column left over goes to the right: in a width of 42, a note of 21 characters gets 10
    // blanks before it and 11 after. The note must fit LINE_WIDTH, as the subtraction is unsigned.
    const size_t before = (LINE_WIDTH - note.size()) / 2;
    return std::string(before, ' ') + note + std::string(LINE_WIDTH - before - note.size(), ' ');
}

void drawSeparator(platform::Machine& m, const ProgramEditor& e, int row, int index) {
    m.setColour(onColour(LIGHT_BLUE, BLUE));
    const bool belowKeptLines = index > e.lastLine() && !e.program.overflow.empty();
    m.printAt({row, TEXT_COLUMN}, belowKeptLines ? keptLinesNote(overflowLines(e.program).size())
                                                 : std::string(SEPARATOR));
    m.setColour(onColour(LIGHT_CYAN, BLUE));
}

void drawTextRow(platform::Machine& m, const ProgramEditor& e, int row, int index) {
    if (index < 0 || index > e.lastLine()) {
        drawSeparator(m, e, row, index);
        return;
    }
    const std::string& line = e.lineAt(index);
    const std::string shown = line.substr(0, LINE_WIDTH);
    if (e.inBlock(index)) {
        m.setColour(onColour(BLACK, LIGHT_GREY));
        // Blanks fill the row so that the block shows as an even bar, even over short or empty
        // lines.
        m.printAt({row, TEXT_COLUMN}, shown + std::string(LINE_WIDTH - shown.size(), ' '));
    } else if (!e.colouring) {
        m.setColour(onColour(CYAN, BLUE));
        m.printAt({row, TEXT_COLUMN}, shown);
    } else {
        m.gotoRC({row, TEXT_COLUMN});
        // The whole line is passed, not the cut one, so the colouring may write into the mark's
        // column; the mark is therefore set afterwards.
        colourProgramLine(m, line, index, MARK_COLUMN);
    }
    if (line.size() > LINE_WIDTH) m.cell(WORK_PAGE, {row, MARK_COLUMN}) = GOES_ON_MARK;
}

}  // namespace

void drawEditorSidebar(platform::Machine& m, const ProgramEditor& e) {
    clearSidebarRows(m);
    for (const Legend& legend : LEGENDS) drawKeyLegend(m, legend.row, legend.key, legend.label);

    m.setColour(stateColour(e.colouring));
    m.printAt({9, STATE_COLUMN}, "Syntax");
    m.setColour(stateColour(e.insertMode));
    m.printAt({15, INSERT_COLUMN}, "Insert");
    const bool wraps = e.wrapColumn != NO_WRAP;
    m.setColour(stateColour(wraps));
    // The blanks make "No wrap" longer than the legend's own "Wrap at:", so that no end of that
    // label shows behind it.
    m.printAt({8, STATE_COLUMN},
              wraps ? "Wrap at: " + std::to_string(e.wrapColumn) + "  " : "No wrap     ");
}

void drawProgramArea(platform::Machine& m, const ProgramEditor& e, size_t programBytes) {
    drawBox(m, {3, 6, 23, 55}, RAISED);
    drawBox(m, {5, 8, 21, 53}, SUNKEN);

    m.setColour(onColour(LIGHT_BLUE, BLUE));
    m.printAt({STATUS_ROW, STATUS_COLUMN}, "Line: " + std::to_string(e.currentLine + 1) + "/" +
                                               std::to_string(e.lines().size()));
    const std::string bytes = "Bytes: " + std::to_string(programBytes);
    // Set flush right: "Bytes: 1234" has 11 characters, so it starts in column 53 - 11 + 1 = 43
    // and ends in column 53.
    m.printAt({STATUS_ROW, BYTES_END_COLUMN - static_cast<int>(bytes.size()) + 1}, bytes);

    m.setColour(onColour(LIGHT_CYAN, BLUE));
    drawCentredText(m, 4, "Object Program Editor");
    drawListMarkers(m, 7, 54);

    for (int k = 1; k <= TEXT_ROWS; ++k) {
        // The eighth row is the current line, and 5 + 8 gives CURRENT_ROW; the 8, the 5 and
        // TEXT_ROWS change together.
        const int index = e.currentLine - 8 + k;
        if (index >= -1 && index <= e.lastLine() + 1) drawTextRow(m, e, 5 + k, index);
    }
}

std::optional<TextPlace> textPlaceAt(const ProgramEditor& e, int currentLine,
                                     platform::ScreenPos cell, bool held) {
    // The sunken frame's inside.
    constexpr platform::ScreenRect TEXT_AREA{CURRENT_ROW - 7, TEXT_COLUMN - 2, CURRENT_ROW + 7,
                                             MARK_COLUMN + 1};
    if (!TEXT_AREA.contains(cell) && !held) return std::nullopt;
    const int row = std::clamp(cell.row, TEXT_AREA.top, TEXT_AREA.bottom);
    const int line = std::clamp(currentLine + row - CURRENT_ROW, 0, e.lastLine());
    // The column may lie past the end of the line; TextMouse::apply calls clampCursor after using
    // it.
    return TextPlace{line, std::max(cell.col - TEXT_COLUMN + 1, 1)};
}

void drawTextCursor(platform::Machine& m, const ProgramEditor& e) {
    // Past the text area, on a line longer than it, the cursor stands on the mark.
    const int column = std::min(TEXT_COLUMN - 1 + e.cursorColumn, MARK_COLUMN);
    // Just the attribute changes, so the character under the cursor stays readable.
    m.cell(WORK_PAGE, {CURRENT_ROW, column}).attr = CURSOR_ATTRIBUTE;
}

void colourProgramLine(platform::Machine& m, std::string_view text, int lineIndex, int lastColumn) {
    const platform::ScreenPos start = m.cursorPos();
    const ColouredLine line = colourLine(text, lineIndex, start.col);
    for (size_t i = 0; i < line.cells.size(); ++i) {
        const platform::ScreenPos at = start.right(static_cast<int>(i));
        if (at.col > lastColumn || at.col > platform::SCREEN_COLS) break;
        m.cell(m.drawPage(), at) = line.cells[i];
    }
    // Writing cells directly does not move the printer. The offset comes from the coloured line,
    // not from the loop, so a cut at lastColumn does not alter it.
    m.gotoRC(start.right(static_cast<int>(line.cursor)));
    m.setColour(line.colour);
}

}  // namespace program_editor
