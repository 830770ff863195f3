#include "music/music_screen.h"

#include <string>

#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"

namespace music {

namespace {

using platform::Machine;
using platform::onColour;

constexpr int LABEL_COLUMN = dialogs::SIDEBAR_INDENT_COLUMN;
constexpr int STYLE_ROW = 7;
constexpr uint8_t LABEL_COLOUR = onColour(platform::LIGHT_CYAN, platform::BLUE);
constexpr uint8_t LINE_COLOUR = onColour(platform::CYAN, platform::BLUE);
constexpr uint8_t PLAYED_COLOUR = onColour(platform::WHITE, platform::BLUE);
constexpr std::string_view METER_LABELS = "ABCDEFG012456789";
constexpr int METER_BOTTOM_ROW = 20;
constexpr int METER_FIRST_COLUMN = 63;
constexpr platform::Cell EMPTY_METER_CELL{' ', 0x00};  // black on black

// The line on row 13, the character of the step in white, cut at the screen's edge.
void drawLine(Machine& m, std::string_view text, int columnOffset, int position) {
    const int first = LINE_COLUMN + columnOffset;
    for (int k = 1; k <= static_cast<int>(text.size()); ++k) {
        const int col = first + k - 1;
        if (col > platform::SCREEN_COLS) break;
        m.cell(platform::WORK_PAGE, {LINE_ROW, col}) = {
            static_cast<uint8_t>(text[static_cast<size_t>(k - 1)]),
            k == position ? PLAYED_COLOUR : LINE_COLOUR};
    }
}

// The meters on the work page, rows 8..20 of columns 63..78: a bar of level v fills rows
// 20 − v .. 20 with style positions 1 .. v + 1 from the top; the cells above it are black.
void drawMeters(Machine& m, const VuStyle& style, const MeterLevels& levels) {
    for (int t = 0; t < METER_COUNT; ++t) {
        // A level is drawn only after its hit has decayed once, so it shows at most 12 cells.
        const int level = std::min(levels[static_cast<size_t>(t)], METER_HEIGHT - 1);
        for (int h = 0; h <= METER_HEIGHT; ++h)
            m.cell(platform::WORK_PAGE, {METER_BOTTOM_ROW - h, METER_FIRST_COLUMN + t}) =
                level >= h ? meterCell(style, level - h + 1) : EMPTY_METER_CELL;
    }
}

void drawSidebar(Machine& m, const MusicTesterState& state, const MusicStep& step) {
    dialogs::clearSidebarRows(m);
    const VuStyle& style = vuStyle(state.vuStyle);
    m.setColour(LABEL_COLOUR);
    m.printAt({5, LABEL_COLUMN}, "Octave: " + std::to_string(step.octave));
    m.printAt({6, LABEL_COLUMN}, "Length: " + std::to_string(lengthSent(step.lengthNumber)));
    m.printAt({STYLE_ROW, LABEL_COLUMN}, "VUs (V): " + std::string(style.name));
    m.printAt({21, LABEL_COLUMN}, METER_LABELS);
    drawMeters(m, style, state.levels);
}

}  // namespace

void drawTesterScreen(Machine& m, const MusicTesterState& state, std::string_view text,
                      int columnOffset, const MusicStep& step) {
    drawSidebar(m, state, step);
    drawLine(m, text, columnOffset, step.position);
}

bool onStyleLabel(platform::ScreenPos cell) {
    return cell.row == STYLE_ROW && cell.col >= LABEL_COLUMN;
}

}  // namespace music
