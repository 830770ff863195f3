/*
 * Runs the board info dialog, which draws nine rows and edits the title and settings through
 * references. The Row values tie the parts together: they index the labels, place the rows on
 * screen and select the exit. Choosing an exit ends the dialog, because the exit titles it was
 * given may no longer match; boardInfoCommand then looks them up again and reopens it until the
 * user closes it.
 */
#include "tools/board_info.h"

#include "dialogs/box.h"
#include "dialogs/edit_field.h"
#include "dialogs/number_field.h"
#include "dialogs/pointer_menu.h"
#include "platform/attributes.h"
#include "world/board_list.h"

namespace tools {

using namespace dialogs;
using namespace platform;

namespace {

// Doubles as the menu index passed to act. NORTH to EAST must stay consecutive and in the order of
// the exits array, since exitOf only subtracts NORTH.
enum Row { TITLE, MAX_SHOTS, DARK, NORTH, SOUTH, WEST, EAST, RESTART, TIME_LIMIT, ROW_COUNT };

// Each label is padded to 21 characters, so a value printed straight after it starts at column 7 +
// 21 = 28, which is VALUE_COLUMN, where the number fields open.
constexpr const char* LABELS[ROW_COUNT] = {
    "Board title:         ", "Max shots:           ", "Board is dark:       ",
    "Board to north:      ", "Board to south:      ", "Board to west:       ",
    "Board to east:       ", "Restart when zapped: ", "Time limit:          ",
};

constexpr ScreenRect BOX{7, 3, 19, 57};
// Nine rows from here take up 10 to 18, the last one just above the box's bottom edge at 19.
constexpr int FIRST_ROW = 10;
constexpr int POINTER_COLUMN = 5;
constexpr int LABEL_COLUMN = 7;
constexpr int VALUE_COLUMN = 28;
constexpr size_t SHOWN_TITLE = 28;  // a longer title ends in "..." over columns 53..55
constexpr int CUT_MARK_COLUMN = 53;
// The largest value a uint8_t holds, as maxShots is stored through that cast; LONGEST_TIME_LIMIT
// is likewise the int16_t maximum.
constexpr int MOST_SHOTS = 255;
constexpr int LONGEST_TIME_LIMIT = 32767;

constexpr int rowOf(Row row) {
    return FIRST_ROW + row;
}

// Valid for the four exit rows only: WEST is 5, less NORTH at 3, giving exit 2.
int exitOf(Row row) {
    return row - NORTH;
}

const char* yesOrNo(int value) {
    return value != 0 ? "Yes" : "No";
}

// Prints where the label ended, so the label must come first. A 30-character title puts 28
// characters in columns 28 to 55, then the mark covers the last three; one of exactly 28 is shown
// whole.
void printTitle(platform::Machine& m, int row, const std::string& title) {
    m.print(title.substr(0, SHOWN_TITLE));
    if (title.size() > SHOWN_TITLE) m.printAt({row, CUT_MARK_COLUMN}, "...");
}

void drawBoardInfo(platform::Machine& m, const std::string& title,
                   const world::BoardSettings& settings,
                   const platform::IntIndexed<std::string, EXIT_COUNT>& exitTitles) {
    drawBox(m, BOX, RAISED);
    m.setColour(onColour(WHITE, BLUE));
    drawCentredText(m, 8, "Board info");
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    for (int r = TITLE; r < ROW_COUNT; ++r) {
        const Row row = static_cast<Row>(r);
        m.printAt({rowOf(row), LABEL_COLUMN}, LABELS[row]);
        switch (row) {
            case TITLE: printTitle(m, rowOf(row), title); break;
            case MAX_SHOTS: m.print(std::to_string(settings.maxShots)); break;
            case DARK: m.print(yesOrNo(settings.dark)); break;
            case RESTART: m.print(yesOrNo(settings.restartWhenZapped)); break;
            case TIME_LIMIT: m.print(std::to_string(settings.timeLimit)); break;
            // The four exit rows. Exit 0 means no board, so its entry in exitTitles is not used.
            default: {
                const int direction = exitOf(row);
                if (settings.exits[direction] == 0)
                    m.print("(No board)");
                else
                    printTitle(m, rowOf(row), exitTitles[direction]);
            }
        }
    }
}

void editTitle(platform::Machine& m, std::string& title) {
    drawBox(m, {10, 10, 15, 51}, RAISED);
    drawBox(m, {12, 12, 14, 49}, SUNKEN);
    m.setColour(onColour(WHITE, BLUE));
    drawCentredText(m, 11, "Board title:");
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    // The field works on a copy, so Esc leaves the title as it was.
    const std::string typed = editFieldInPlace(m, {13, 14}, world::TITLE_LENGTH, title, ANY_CHARS);
    if (!wasEscaped(typed)) title = typed;
}

// |v - 1|: 0 and 1 swap.
uint8_t toggled(uint8_t value) {
    // Zero is treated apart because 0 - 1 would wrap to 255. A stored value above 1 counts down,
    // so 3 becomes 2 and still reads "Yes".
    return static_cast<uint8_t>(value == 0 ? 1 : value - 1);
}

}  // namespace

BoardInfoEnd boardInfoDialog(platform::Machine& m, const world::World& world, std::string& title,
                             world::BoardSettings& settings,
                             const platform::IntIndexed<std::string, EXIT_COUNT>& exitTitles) {
    PointerMenu menu{.rows = consecutiveRows(FIRST_ROW, ROW_COUNT),
                     .column = POINTER_COLUMN,
                     .left = BOX.left,
                     .right = BOX.right};
    // The result tells the menu whether to end: false keeps it running after an edit, true leaves
    // it with BY_ACTION.
    const auto act = [&](int index) {
        const Row row = static_cast<Row>(index);
        m.setColour(onColour(LIGHT_CYAN, BLUE));
        switch (row) {
            case TITLE: editTitle(m, title); return false;
            case MAX_SHOTS:
                settings.maxShots = static_cast<uint8_t>(
                    editNumber(m, {rowOf(row), VALUE_COLUMN}, 3, settings.maxShots, UNSIGNED_DIGITS,
                               0, MOST_SHOTS));
                return false;
            case DARK: settings.dark = toggled(settings.dark); return false;
            case RESTART:
                settings.restartWhenZapped = toggled(settings.restartWhenZapped);
                return false;
            case TIME_LIMIT:
                settings.timeLimit = static_cast<int16_t>(
                    editNumber(m, {rowOf(row), VALUE_COLUMN}, 5, settings.timeLimit,
                               UNSIGNED_DIGITS, 0, LONGEST_TIME_LIMIT));
                return false;
            default: {
                // A reference into the settings, so the list gets the present exit and the
                // assignment below changes the board directly.
                uint8_t& target = settings.exits[exitOf(row)];
                const int chosen =
                    world::selectBoard(m, world, target, world::BoardListMode::NO_BOARD);
                // A negative result means nothing was chosen and the exit stays; 0 is a real
                // answer that removes the exit.
                if (chosen >= 0) target = static_cast<uint8_t>(chosen);
                return true;  // chosen or not, the dialog is opened again
            }
        }
    };
    // The drawing callback captures by reference, so each redraw shows the title and settings as
    // edited so far.
    const MenuEnd end = runPointerMenu(
        m, menu, [&] { drawBoardInfo(m, title, settings, exitTitles); }, act);
    return end == MenuEnd::BY_ACTION ? BoardInfoEnd::EXIT_CHOSEN : BoardInfoEnd::CLOSED;
}

void boardInfoCommand(platform::Machine& m, world::Session& s) {
    world::World& w = s.world;
    // The board list's own entry: the title is written back as it is typed.
    std::string& title = w.boards[static_cast<size_t>(w.currentBoard)].title;
    for (;;) {
        // Rebuilt on every pass, since the last one may have pointed an exit at another board.
        platform::IntIndexed<std::string, EXIT_COUNT> exitTitles;
        for (int direction = 0; direction < EXIT_COUNT; ++direction)
            exitTitles[direction] = world::boardTitle(w, s.board.settings.exits[direction]);
        const BoardInfoEnd end = boardInfoDialog(m, w, title, s.board.settings, exitTitles);
        if (end == BoardInfoEnd::CLOSED) return;
    }
}

}  // namespace tools
