// The colouring of object program lines: each line shown in the colours of its kind in the
// object language, and commands checked against CommandPatterns, so that a command no form
// accepts stands out in plain cyan.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text_display.h"

namespace program_editor {

constexpr int TEXT_COLUMN = 10;    // where the program editor prints its lines
constexpr int LABEL_BAR_END = 51;  // a label's black bar reaches this screen column

// A line as the colouring prints it, from the column it starts at: cells[i] is the cell i
// columns to the right. Printing may go back over its own cells (the rest of an "#if" is printed
// again as a command of its own), so these are the cells as they are left.
struct ColouredLine {
    std::vector<platform::Cell> cells;
    size_t cursor = 0;   // where printing ended, relative to the start
    uint8_t colour = 0;  // the print colour the last piece used
    // A command that no form accepts, or a movement that is not valid, was found.
    bool rejected = false;
};

// The colouring of a line of the program (index 0 is the line that names the object), printed
// from screen column `startColumn`. Cells past the line's own characters are the blanks the
// colouring prints there: a label's bar up to column 51, a blank after a command's words.
ColouredLine colourLine(std::string_view text, int lineIndex, int startColumn = TEXT_COLUMN);

// The movement item at the start of a text that begins with "/" or "?": its length, the mark
// included, or nothing when it is not a valid item. Modifiers (opp, cw, ccw, rndp), each with one
// blank after it, may stand before the direction.
std::optional<size_t> parseMovement(std::string_view text);

}  // namespace program_editor
