/*
 * Blanks sidebar rows and draws key legends on the current draw page, leaving the sidebar colour
 * set.
 */
#include "dialogs/sidebar_layout.h"

#include <string>

namespace dialogs {

using namespace platform;

void clearSidebarRows(Machine& m, int first, int last) {
    m.setColour(SIDEBAR_COLOUR);
    const std::string blanks(SIDEBAR_WIDTH, ' ');
    for (int row = first; row <= last; ++row) m.printAt({row, SIDEBAR_COLUMN}, blanks);
}

void drawKeyLegend(Machine& m, int row, std::string_view key, std::string_view label) {
    m.setColour(onColour(BLACK, row % 2 == 0 ? CYAN : LIGHT_GREY));
    // These blanks and the one before the label are the 3 that keyLegendLabelColumn adds.
    m.printAt({row, SIDEBAR_TEXT_COLUMN}, " " + std::string(key) + " ");
    m.setColour(SIDEBAR_COLOUR);
    m.print(" " + std::string(label));
}

}  // namespace dialogs
