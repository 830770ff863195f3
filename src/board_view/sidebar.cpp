/*
 * Draws the command sidebar and maps clicks on it back to patterns and keys. The legend tables
 * serve both drawing and hit testing, so a legend moved in its table moves its click area too.
 * drawSidebar ends by saving the work page as the clean page. The status line is drawn after that,
 * on the work page alone, which lets endStatus restore the covered rows from the clean page.
 */
#include "board_view/sidebar.h"

#include <cstring>
#include <string>
#include <vector>

#include "board_view/renderer.h"
#include "dialogs/message_box.h"
#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"

namespace board_view {

using namespace dialogs;
using namespace platform;
using platform::WORK_PAGE;

namespace {

constexpr int STATUS_ROW = 3;
// A long text takes the title's row too.
constexpr size_t STATUS_ROWS = STATUS_ROW - SIDEBAR_TITLE_ROW + 1;
// With the text starting in column 62 this is 18 characters, columns 62 to 79.
constexpr size_t STATUS_WIDTH = platform::SCREEN_COLS - SIDEBAR_TEXT_COLUMN;
constexpr int PATTERN_ROW = 24;
// The place of the space in PATTERNS, which drawPatterns overwrites with the configured character.
constexpr int EMPTY_PATTERN_COLUMN = SIDEBAR_TEXT_COLUMN + 4;
constexpr uint8_t DIMMED = onColour(LIGHT_GREY, BLUE);

constexpr int SHORT_LEGEND_COLUMN = 72;
constexpr int SHORT_LABEL_COLUMN = 76;
constexpr int DEFAULT_COLOURS_COLUMN = 79;

// Each legend with the key it names, which a click on it presses.
struct Legend {
    // key is the text shown in the box, while press is what sidebarTargetAt returns for a click.
    int row;
    const char* key;
    const char* label;
    Key press;
};

constexpr Legend LEGENDS[] = {
    {5, "N", "New", Key{'N'}},
    {6, "L", "Load", Key{'L'}},
    {7, "S", "Save", Key{'S'}},
    {9, "W", "World info", Key{'W'}},
    {10, "A", "Board info", Key{'A'}},
    {11, "Z", "Clear board", Key{'Z'}},
    {13, "F", "Fade tool", Key{'F'}},
    {14, "Tab", "Draw", Key{KEY_TAB}},
    {15, "C", "Select color", Key{'C'}},
    {17, "F1", "Item", Key{0, scan::F1}},
    {18, "F2", "Creature", Key{0, scan::F2}},
    {19, "F3", "Terrain", Key{0, scan::F3}},
    {20, "F4", "Enter text", Key{0, scan::F4}},
    {21, "F5", "Object lib", Key{0, scan::F5}},
};

// The second column's key boxes do not follow the legend's odd/even colouring.
struct ShortLegend {
    // key carries its own padding spaces, because it is printed directly and not through
    // drawKeyLegend.
    int row;
    const char* key;
    uint8_t keyColour;
    const char* label;
    Key press;
};

constexpr ShortLegend SHORT_LEGENDS[] = {
    {5, " H ", onColour(BLACK, CYAN), "Help", Key{'H'}},
    {6, " Q ", onColour(BLACK, LIGHT_GREY), "Quit", Key{'Q'}},
    {7, " I ", onColour(BLACK, CYAN), "Info", Key{'I'}},
};

constexpr int SEPARATOR_ROWS[] = {1, 4, 8, 12, 16, 22, 25};
constexpr const char* SEPARATOR = "\xFA \xC4 \xC4\xC4 \xC4\xC4\xC4\xC4 \xC4\xC4 \xC4 \xFA";
// Solid, normal and breakable wall, water, empty and line.
constexpr const char* PATTERNS = "\xDB\xB2\xB1\xB0 \xCE";

void drawLegends(platform::Machine& m) {
    for (const Legend& legend : LEGENDS) drawKeyLegend(m, legend.row, legend.key, legend.label);
    for (const ShortLegend& legend : SHORT_LEGENDS) {
        m.setColour(legend.keyColour);
        m.printAt({legend.row, SHORT_LEGEND_COLUMN}, legend.key);
        m.setColour(SIDEBAR_COLOUR);
        m.printAt({legend.row, SHORT_LABEL_COLUMN}, legend.label);
    }
}

void drawPatterns(platform::Machine& m, const world::EditorState& e) {
    m.setColour(SIDEBAR_COLOUR);
    // The pointer's offset is the pattern number itself: pattern 0 is in column 62, and pattern 7,
    // the first buffer slot, in column 69, right above that slot.
    m.printAt({PATTERN_ROW - 1, SIDEBAR_TEXT_COLUMN + e.pattern}, "\x19");
    // The patterns show in the current colour exactly, its blink bit included.
    m.setColour(e.colour);
    m.printAt({PATTERN_ROW, SIDEBAR_TEXT_COLUMN}, PATTERNS);
    const uint8_t charForEmpty = e.settings.charForEmpty;
    // A character of 0 gets attribute 0 as well, matching how elementCell draws Empty tiles on the
    // board.
    m.cell(WORK_PAGE, {PATTERN_ROW, EMPTY_PATTERN_COLUMN}) = {
        charForEmpty, charForEmpty == 0 ? uint8_t(0) : e.colour};
}

}  // namespace

void drawSidebar(platform::Machine& m, const world::Session& s) {
    const world::EditorState& e = s.editor;
    clearSidebarRows(m, 1, platform::SCREEN_ROWS);
    m.printAt({SIDEBAR_TITLE_ROW, SIDEBAR_INDENT_COLUMN}, "Quillan");

    m.setColour(onColour(LIGHT_BLUE, BLUE));
    for (int row : SEPARATOR_ROWS) m.printAt({row, SIDEBAR_TEXT_COLUMN}, SEPARATOR);

    drawLegends(m);
    // Overprints the label drawLegends has just drawn in the normal colour, so it must come after
    // it; the row has to match the Tab entry in LEGENDS.
    if (!e.drawMode) {
        m.setColour(DIMMED);
        m.printAt({14, keyLegendLabelColumn("Tab")}, "Draw");
    }
    drawPatterns(m, e);
    m.setColour(e.defaultColours ? SIDEBAR_COLOUR : DIMMED);
    m.printAt({PATTERN_ROW, DEFAULT_COLOURS_COLUMN}, "D");
    // Comes last because it saves the work page as the clean page: whatever is drawn before it is
    // kept there, and whatever is drawn later is not.
    drawBufferSlots(m, s);
}

SidebarTarget sidebarTargetAt(platform::ScreenPos cell) {
    const auto [row, col] = cell;
    const auto length = [](const char* text) { return static_cast<int>(std::strlen(text)); };
    if (row == PATTERN_ROW - 1 || row == PATTERN_ROW) {
        const int pattern = col - SIDEBAR_TEXT_COLUMN;  // the pointer's column, 62 + pattern
        // The number between the patterns and the slots is a gap: column 66 gives pattern 4,
        // column 68 gives 6 and is refused, column 69 gives 7, the first slot.
        if ((pattern >= 0 && pattern < world::FIRST_SLOT_PATTERN - 1) ||
            (pattern >= world::FIRST_SLOT_PATTERN && pattern <= world::LAST_PATTERN))
            return {pattern, std::nullopt};
    }
    if (row == PATTERN_ROW && col == DEFAULT_COLOURS_COLUMN) return {std::nullopt, Key{'D'}};
    // The area runs from the key box to the label's last letter, the blank between them included:
    // "Help" answers in columns 72 to 79.
    for (const ShortLegend& legend : SHORT_LEGENDS)
        if (row == legend.row && col >= SHORT_LEGEND_COLUMN &&
            col < SHORT_LABEL_COLUMN + length(legend.label))
            return {std::nullopt, legend.press};
    for (const Legend& legend : LEGENDS)
        if (keyLegendArea(legend.row, legend.key, legend.label).contains(cell))
            return {std::nullopt, legend.press};
    return {};
}

// Replaces a message still showing and restarts its time: at clock 10.0 the new one lasts until
// 12.0.
void showStatus(StatusLine& line, std::string text, double now) {
    line.text = std::move(text);
    line.until = now + StatusLine::SHOWN_SECONDS;
}

// Draws nothing once the time is up, but leaves the line's text in place. For a line shown at
// 86399 seconds, until is 86401; when the clock has restarted at 0.5 the difference is far above
// 2, so the line is dropped.
void drawStatusLine(platform::Machine& m, const StatusLine& line, double now) {
    // A clock that passed midnight meanwhile leaves `until` far ahead: the line goes then too.
    if (line.text.empty() || now >= line.until || line.until - now > StatusLine::SHOWN_SECONDS)
        return;
    m.wakeBy(line.until);  // the line goes then, keys or not
    std::vector<std::string> rows = dialogs::wrappedLines(line.text, STATUS_WIDTH);
    if (rows.size() > STATUS_ROWS) rows.resize(STATUS_ROWS);  // the editor's texts all fit two
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    // Aligns the text to the bottom: one row goes on row 3, two rows on rows 2 and 3.
    int row = STATUS_ROW - static_cast<int>(rows.size()) + 1;
    for (std::string& text : rows) {
        // Padding to the full width wipes the rest of the title, which a short first row would
        // leave showing.
        if (row == SIDEBAR_TITLE_ROW) text.resize(STATUS_WIDTH, ' ');  // over the title
        m.printAt({row++, SIDEBAR_TEXT_COLUMN}, text);
    }
}

// Restores the full sidebar width of both rows, whether or not the text used the title's row. The
// screen itself changes only when the work page is next shown.
void endStatus(platform::Machine& m, StatusLine& line) {
    line = {};
    for (int row = SIDEBAR_TITLE_ROW; row <= STATUS_ROW; ++row)
        for (int col = SIDEBAR_COLUMN; col <= platform::SCREEN_COLS; ++col)
            m.cell(WORK_PAGE, {row, col}) = m.cell(platform::CLEAN_PAGE, {row, col});
}

}  // namespace board_view
