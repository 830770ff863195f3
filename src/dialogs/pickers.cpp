/*
 * Runs one grid dialog for two uses, choosing a character or a colour, told apart by a Picker
 * value. startOf turns the current value into a grid position, move and clickedCell lead to a new
 * one, and valueOf turns the position back into the result. The position stays within the grid,
 * which valueOf and the drawing rely on. Each pass repaints the whole picker from the position, so
 * no old frame has to be erased.
 */
#include "dialogs/pickers.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "dialogs/box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "platform/attributes.h"
#include "platform/text_fields.h"

namespace dialogs {

using namespace platform;

namespace {

using platform::Cell;
using platform::WORK_PAGE;

constexpr int GRID_COLUMNS = 32;
constexpr int GRID_ROWS = 8;
constexpr int GRID_TOP = 10;
constexpr int GRID_LEFT = 15;
constexpr uint8_t COLOUR_SAMPLE_CHAR = 254;  // "■", shown in the colour it stands for

enum class Picker { CHARACTER, COLOUR };

struct GridPosition {
    int x;
    int y;
};

// The inverse of valueOf. Character 65 stands at x = 65 % 32 = 1, y = 65 / 32 = 2, and 32 * 2 + 1
// gives 65 again. A colour has its foreground as x and its background as y.
GridPosition startOf(Picker picker, uint8_t value) {
    if (picker == Picker::CHARACTER) return {value % GRID_COLUMNS, value / GRID_COLUMNS};
    return {foregroundOf(value), backgroundOf(value)};
}

uint8_t valueOf(Picker picker, GridPosition p) {
    if (picker == Picker::CHARACTER) return static_cast<uint8_t>(GRID_COLUMNS * p.y + p.x);
    return makeAttribute(p.x, p.y);
}

Cell gridCell(Picker picker, GridPosition p) {
    if (picker == Picker::CHARACTER) return {valueOf(picker, p), onColour(LIGHT_CYAN, BLACK)};
    return {COLOUR_SAMPLE_CHAR, valueOf(picker, p)};
}

void drawTitle(platform::Machine& m, Picker picker, GridPosition selected) {
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    if (picker == Picker::COLOUR) {
        drawCentredText(m, 8, "Select a color:");
        return;
    }
    m.printAt({8, 14}, "Select a character:");
    m.setColour(onColour(LIGHT_BLUE, BLUE));
    m.printAt({8, 45}, rightAligned(valueOf(picker, selected), 3));
}

// The frame is a raised box one cell around the selected cell, which is then put back over
// the box's cleared inside.
void drawSelectionFrame(platform::Machine& m, Picker picker, GridPosition p) {
    const int row = p.y + GRID_TOP;
    const int col = p.x + GRID_LEFT;
    // At the grid's edge the frame falls on the border of the sunken box: for cell (0, 0) it
    // covers rows 9..11 and columns 14..16.
    drawBox(m, {row - 1, col - 1, row + 1, col + 1}, RAISED);
    m.cell(WORK_PAGE, {row, col}) = gridCell(picker, p);
}

void drawPicker(platform::Machine& m, Picker picker, GridPosition selected) {
    drawBox(m, {7, 12, 19, 49}, RAISED);
    drawBox(m, {9, 14, 18, 47}, SUNKEN);
    drawTitle(m, picker, selected);
    for (int y = 0; y < GRID_ROWS; ++y)
        for (int x = 0; x < GRID_COLUMNS; ++x)
            m.cell(WORK_PAGE, {y + GRID_TOP, x + GRID_LEFT}) = gridCell(picker, {x, y});
    // Last, because the frame covers the neighbouring cells that the loops have just drawn.
    drawSelectionFrame(m, picker, selected);
    m.copyPage(WORK_PAGE, platform::VISIBLE_PAGE);
}

int wrapped(int value, int count) {
    // Adding `count` is for negative values, as % keeps the sign: -1 of 32 becomes -1 + 32 = 31,
    // so Left from the first column leads to the last. 8 of 8 becomes 0.
    return (value % count + count) % count;
}

// Moves the selection by a key that does not close the picker.
void move(Picker picker, GridPosition& p, const platform::Key& key) {
    namespace scan = platform::scan;
    if (key.isExtended(scan::LEFT))
        --p.x;
    else if (key.isExtended(scan::RIGHT))
        ++p.x;
    else if (key.isExtended(scan::UP))
        --p.y;
    else if (key.isExtended(scan::DOWN))
        ++p.y;
    else if (key.isExtended(scan::HOME))
        p = {0, 0};
    else if (key.isExtended(scan::END))
        p = {GRID_COLUMNS - 1, GRID_ROWS - 1};
    else if (picker == Picker::CHARACTER)
        p = startOf(picker, key.ch);
    // Only the arrows can step outside the grid. Each axis wraps by itself, so Right from the last
    // column stays in its row.
    p = {wrapped(p.x, GRID_COLUMNS), wrapped(p.y, GRID_ROWS)};
}

// The grid cell a click chooses: the cell under it, or the selected one when the click is on
// the frame drawn around it over its neighbours; nothing off the grid.
std::optional<GridPosition> clickedCell(const platform::Mouse& mouse, GridPosition selected) {
    if (!mouse.is(platform::MouseAction::PRESS)) return std::nullopt;
    const int x = mouse.col - GRID_LEFT;
    const int y = mouse.row - GRID_TOP;
    // Tested before the grid's limits, since the frame may reach one cell beyond them. With (5, 3)
    // selected, a click at (6, 3) hits the frame and chooses (5, 3).
    if (std::abs(x - selected.x) <= 1 && std::abs(y - selected.y) <= 1) return selected;
    if (x < 0 || x >= GRID_COLUMNS || y < 0 || y >= GRID_ROWS) return std::nullopt;
    return GridPosition{x, y};
}

uint8_t runPicker(platform::Machine& m, Picker picker, uint8_t current) {
    const SavedScreen covered(m);
    GridPosition selected = startOf(picker, current);
    uint8_t chosen = current;
    const auto answer = [&](const platform::Key& key) {
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' ')) {
            chosen = valueOf(picker, selected);
            return ModalStep::DONE;
        }
        // Enter, Esc and Space never get here, so their own character codes are reached by moving
        // or by a click, not by typing them.
        move(picker, selected, key);
        return ModalStep::GO_ON;
    };
    // A click on a cell chooses it, as Enter does.
    const auto click = [&](const platform::Mouse& mouse) -> std::optional<platform::Key> {
        const std::optional<GridPosition> cell = clickedCell(mouse, selected);
        if (!cell) return std::nullopt;
        // Set before the Enter is handed over, as `answer` takes the result from `selected`.
        selected = *cell;
        return platform::charKey(platform::KEY_ENTER);
    };
    runModal(m, {.draw = [&] { drawPicker(m, picker, selected); },
                 .answer = answerKeysAndMouse(answer, click)});
    return chosen;
}

}  // namespace

uint8_t pickCharacter(platform::Machine& m, uint8_t current) {
    return runPicker(m, Picker::CHARACTER, current);
}

uint8_t pickColour(platform::Machine& m, uint8_t current) {
    return runPicker(m, Picker::COLOUR, current);
}

}  // namespace dialogs
