// The sidebar: columns 61..80 beside the board, white on blue. The board's own sidebar, the
// palettes, the fade tool, block mode, the music tester, the program editor and the world map
// each draw theirs there, by these columns and rows.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/attributes.h"
#include "platform/machine.h"

namespace dialogs {

constexpr int SIDEBAR_COLUMN = 61;  // its first column; it runs to the screen's last
constexpr int SIDEBAR_WIDTH = platform::SCREEN_COLS - SIDEBAR_COLUMN + 1;
constexpr int SIDEBAR_TEXT_COLUMN = 62;    // titles, key legends and lines of text
constexpr int SIDEBAR_INDENT_COLUMN = 63;  // the title of the board's and the map's, a prompt
constexpr int SIDEBAR_TITLE_ROW = 2;
// The rows of the board's command legends, which a tool's own sidebar takes over.
constexpr int SIDEBAR_COMMANDS_FIRST_ROW = 5;
constexpr int SIDEBAR_COMMANDS_LAST_ROW = 21;
constexpr uint8_t SIDEBAR_COLOUR = platform::onColour(platform::WHITE, platform::BLUE);

// Blanks rows first..last of the sidebar in its colour, the print colour afterwards.
void clearSidebarRows(platform::Machine& m, int first = SIDEBAR_COMMANDS_FIRST_ROW,
                      int last = SIDEBAR_COMMANDS_LAST_ROW);

// A command line of the sidebar at column 62: the key in a grey (odd rows) or cyan (even rows)
// box, then the label in white on blue.
void drawKeyLegend(platform::Machine& m, int row, std::string_view key, std::string_view label);
// Where drawKeyLegend starts the label's text, after " KEY " and a blank.
constexpr int keyLegendLabelColumn(std::string_view key) {
    return SIDEBAR_TEXT_COLUMN + static_cast<int>(key.size()) + 3;
}
// The cells drawKeyLegend covers, which a click on the legend is looked up in.
constexpr platform::ScreenRect keyLegendArea(int row, std::string_view key,
                                             std::string_view label) {
    return {row, SIDEBAR_TEXT_COLUMN, row,
            keyLegendLabelColumn(key) + static_cast<int>(label.size()) - 1};
}

}  // namespace dialogs
