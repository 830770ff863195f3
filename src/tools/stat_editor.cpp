#include "tools/stat_editor.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dialogs/box.h"
#include "dialogs/edit_field.h"
#include "dialogs/number_field.h"
#include "dialogs/pickers.h"
#include "dialogs/pointer_menu.h"
#include "platform/attributes.h"
#include "program_editor/language/record_room.h"
#include "program_editor/program_editor.h"
#include "tools/board_edits/stat_labels.h"
#include "world/board_list.h"

namespace tools {

namespace {

using platform::onColour;
using world::StatRecord;
namespace statfield = world::statfield;

using world::DUPLICATOR;
using world::SCROLL;
using world::SPINNING_GUN;
using world::TIGER;

constexpr uint8_t TITLE_COLOUR = onColour(platform::WHITE, platform::BLUE);
constexpr uint8_t ROW_COLOUR = onColour(platform::LIGHT_CYAN, platform::BLUE);
constexpr uint8_t CHARACTER_COLOUR = onColour(platform::LIGHT_CYAN, platform::BLACK);
constexpr platform::Cell POINTER{dialogs::POINTER_CHAR, 0x13};
constexpr uint8_t COLOUR_SAMPLE = 254;

constexpr platform::ScreenRect BOX{4, 11, 22, 50};
constexpr int TEXT_COLUMN = 15;
constexpr int POINTER_COLUMN = 13;
constexpr int BOARD_TITLE_END = 48;  // a destination's title never runs past this column

// The rows of the dialog; each selectable row is also what Enter acts on.
enum Row : int {
    PROGRAM_ROW = 6,
    FIRST_PARAMETER_ROW = 7,  // P1, P2, P3 on rows 7, 8, 9
    CYCLE_ROW = 10,
    UNDER_ROW = 11,
    UNDER_COLOUR_ROW = 12,
    DIRECTION_ROW = 13,
    ADVANCED_ROW = 15,
    X_STEP_ROW = 16,
    Y_STEP_ROW = 17,
    FIRST_RAW_ROW = 18,  // the raw bytes P1, P2, P3 on rows 18, 19, 20
    POSITION_ROW = 21,
};

constexpr int PARAMETER_POSITIONS[3] = {statfield::P1, statfield::P2, statfield::P3};
constexpr uint8_t STARS = 128;  // a firing rate from here on fires stars

struct StatEditor {
    world::Session& s;
    music::MusicTesterState& music;  // for the program editor's music tests
    uint8_t element;
    const StatLabels& labels;
    StatRecord record;
    bool hasProgram;       // the "Edit program" and "Position in program" rows
    bool packsFiringType;  // the firing type is the firing rate's top bit
};

// A number after one blank, or a negative one directly unless the row always keeps the blank.
std::string numberText(long value, bool blankBeforeNegative = false) {
    const std::string digits = std::to_string(value);
    return value >= 0 || blankBeforeNegative ? " " + digits : digits;
}

// The destination's title after a blank in the column after the label's colon, cut with
// "..." so that it ends by BOARD_TITLE_END. A number that names no board shows no title.
std::string boardTitleText(const world::World& world, int board, int afterColon) {
    const std::string title = board < world.boardCount ? world.boards[board].title : "";
    const size_t room = static_cast<size_t>(std::max(BOARD_TITLE_END - afterColon, 0));
    if (title.size() <= room) return " " + title;
    const size_t kept = static_cast<size_t>(std::max(BOARD_TITLE_END - 3 - afterColon, 0));
    return " " + title.substr(0, kept) + "...";
}

void drawParameter(platform::Machine& m, const StatEditor& e, int i) {
    const std::string_view label = e.labels.parameters[i];
    if (label.empty()) return;
    const int row = FIRST_PARAMETER_ROW + i;
    const uint8_t value = world::statByte(e.record, PARAMETER_POSITIONS[i]);
    m.printAt({row, TEXT_COLUMN}, std::string(labelText(label)) + ":");
    switch (labelKind(label)) {
        case LabelKind::LEVEL: m.print(numberText(value + 1)); break;
        case LabelKind::CHARACTER:
            m.print(" ");
            m.cell(platform::WORK_PAGE, m.cursorPos()) = {value, CHARACTER_COLOUR};
            break;
        case LabelKind::BOARD: m.print(boardTitleText(e.s.world, value, m.cursorPos().col)); break;
        case LabelKind::CHOICE:
            m.print(" " + std::string(e.labels.options[value == 0 ? 0 : 1]));
            break;
        case LabelKind::COUNT: m.print(numberText(value)); break;
    }
}

void drawStatEditor(platform::Machine& m, const StatEditor& e) {
    const StatRecord& r = e.record;
    dialogs::drawBox(m, BOX, dialogs::RAISED);
    m.setColour(TITLE_COLOUR);
    dialogs::drawCentredText(m, 5, statTitle(e.labels));

    m.setColour(ROW_COLOUR);
    if (e.hasProgram) m.printAt({PROGRAM_ROW, TEXT_COLUMN}, "Edit program");
    for (int i = 0; i < 3; ++i) drawParameter(m, e, i);
    m.setColour(ROW_COLOUR);
    m.printAt({CYCLE_ROW, TEXT_COLUMN},
              "Cycle:" + numberText(world::statWord(r, statfield::CYCLE)));
    m.printAt({UNDER_ROW, TEXT_COLUMN},
              "Thing under object: " +
                  std::string(underElementName(world::statByte(r, statfield::UNDER_ELEMENT))));
    m.printAt({UNDER_COLOUR_ROW, TEXT_COLUMN}, "Color of thing under object: ");
    m.cell(platform::WORK_PAGE, m.cursorPos()) = {COLOUR_SAMPLE,
                                                  world::statByte(r, statfield::UNDER_COLOUR)};
    if (hasDirectionRow(e.labels)) {
        const Step step{world::statWord(r, statfield::X_STEP),
                        world::statWord(r, statfield::Y_STEP)};
        m.printAt({DIRECTION_ROW, TEXT_COLUMN},
                  std::string(e.element == DUPLICATOR ? "Source Direction: " : "Direction: ") +
                      std::string(directionName(step)));
    }

    m.setColour(TITLE_COLOUR);
    m.printAt({ADVANCED_ROW, TEXT_COLUMN}, "Advanced:");
    m.setColour(ROW_COLOUR);
    m.printAt({X_STEP_ROW, TEXT_COLUMN},
              "X-step:" + numberText(world::statWord(r, statfield::X_STEP), true));
    m.printAt({Y_STEP_ROW, TEXT_COLUMN},
              "Y-step:" + numberText(world::statWord(r, statfield::Y_STEP), true));
    for (int i = 0; i < 3; ++i)
        m.printAt({FIRST_RAW_ROW + i, TEXT_COLUMN},
                  "Parameter " + std::to_string(i + 1) + ":" +
                      numberText(world::statByte(r, PARAMETER_POSITIONS[i])));
    if (e.hasProgram)
        m.printAt({POSITION_ROW, TEXT_COLUMN},
                  "Position in program:" +
                      numberText(world::statWord(r, statfield::PROGRAM_POSITION), true));
    // The dialog stays on the clean page until the caller redraws the board.
    m.copyPage(platform::WORK_PAGE, platform::CLEAN_PAGE);
}

std::vector<int> selectableRows(const StatEditor& e) {
    std::vector<int> rows;
    if (e.hasProgram) rows.push_back(PROGRAM_ROW);
    for (int i = 0; i < 3; ++i)
        if (!e.labels.parameters[i].empty()) rows.push_back(FIRST_PARAMETER_ROW + i);
    rows.insert(rows.end(), {CYCLE_ROW, UNDER_ROW, UNDER_COLOUR_ROW});
    if (hasDirectionRow(e.labels)) rows.push_back(DIRECTION_ROW);
    rows.insert(rows.end(),
                {X_STEP_ROW, Y_STEP_ROW, FIRST_RAW_ROW, FIRST_RAW_ROW + 1, FIRST_RAW_ROW + 2});
    if (e.hasProgram) rows.push_back(POSITION_ROW);
    return rows;
}

// A number field on the row, in the dialog's colour, limited to lowest..highest; Esc and an
// emptied field read as 0.
int editRowNumber(platform::Machine& m, platform::ScreenPos at, int width, std::string_view allowed,
                  int value, int lowest, int highest) {
    m.setColour(ROW_COLOUR);
    return dialogs::editNumber(m, at, width, value, allowed, lowest, highest);
}

// Enter on a counting label: one up, round to 0 after `highest` (and after 255, so that a
// larger value from a file stays a byte).
uint8_t countedUp(uint8_t value, int highest) {
    const int next = value + 1;
    return next == highest + 1 || next > 255 ? 0 : static_cast<uint8_t>(next);
}

void actOnParameter(platform::Machine& m, StatEditor& e, int i) {
    const std::string_view label = e.labels.parameters[i];
    const int position = PARAMETER_POSITIONS[i];
    const uint8_t value = world::statByte(e.record, position);
    uint8_t result = value;
    switch (labelKind(label)) {
        case LabelKind::LEVEL: result = countedUp(value, 8); break;
        case LabelKind::CHARACTER: result = dialogs::pickCharacter(m, value); break;
        case LabelKind::BOARD: {
            const int board = world::selectBoard(m, e.s.world, value, world::BoardListMode::PLAIN);
            if (board != world::BOARD_LIST_CANCELLED) result = static_cast<uint8_t>(board);
            break;
        }
        case LabelKind::CHOICE: result = value == 0 ? 1 : 0; break;
        case LabelKind::COUNT: result = countedUp(value, 9); break;
    }
    world::setStatByte(e.record, position, result);
}

// Acts on the selected row; true when the editor closes.
bool actOnRow(platform::Machine& m, StatEditor& e, int row) {
    StatRecord& r = e.record;
    switch (row) {
        case PROGRAM_ROW: {
            const int slot = e.s.board.statIndex[world::tileIndex(e.s.editor.x, e.s.editor.y)];
            program_editor::editProgram(m, r, program_editor::statRecordRoom(e.s.board, slot),
                                        e.music, e.s.files);
            return true;
        }
        case FIRST_PARAMETER_ROW:
        case FIRST_PARAMETER_ROW + 1:
        case FIRST_PARAMETER_ROW + 2: actOnParameter(m, e, row - FIRST_PARAMETER_ROW); break;
        case CYCLE_ROW: {
            const long cycle = editRowNumber(m, {row, 22}, 5, dialogs::UNSIGNED_DIGITS,
                                             world::statWord(r, statfield::CYCLE), 0, INT16_MAX);
            if (cycle > 0) world::setStatWord(r, statfield::CYCLE, static_cast<int16_t>(cycle));
            break;
        }
        case UNDER_ROW:
            world::setStatByte(r, statfield::UNDER_ELEMENT,
                               nextUnderElement(world::statByte(r, statfield::UNDER_ELEMENT)));
            break;
        case UNDER_COLOUR_ROW:
            world::setStatByte(r, statfield::UNDER_COLOUR,
                               dialogs::pickColour(m, world::statByte(r, statfield::UNDER_COLOUR)));
            break;
        case DIRECTION_ROW: {
            const Step next = nextDirection(
                {world::statWord(r, statfield::X_STEP), world::statWord(r, statfield::Y_STEP)});
            world::setStatWord(r, statfield::X_STEP, next.x);
            world::setStatWord(r, statfield::Y_STEP, next.y);
            break;
        }
        case X_STEP_ROW:
        case Y_STEP_ROW: {
            const int position = row == X_STEP_ROW ? statfield::X_STEP : statfield::Y_STEP;
            world::setStatWord(r, position,
                               static_cast<int16_t>(editRowNumber(
                                   m, {row, 23}, 6, dialogs::SIGNED_DIGITS,
                                   world::statWord(r, position), INT16_MIN, INT16_MAX)));
            break;
        }
        case FIRST_RAW_ROW:
        case FIRST_RAW_ROW + 1:
        case FIRST_RAW_ROW + 2: {
            const int position = PARAMETER_POSITIONS[row - FIRST_RAW_ROW];
            const int value = editRowNumber(m, {row, 28}, 3, dialogs::UNSIGNED_DIGITS,
                                            world::statByte(r, position), 0, 255);
            world::setStatByte(r, position, static_cast<uint8_t>(value));
            break;
        }
        case POSITION_ROW:
            world::setStatWord(
                r, statfield::PROGRAM_POSITION,
                static_cast<int16_t>(editRowNumber(m, {row, 36}, 6, dialogs::SIGNED_DIGITS,
                                                   world::statWord(r, statfield::PROGRAM_POSITION),
                                                   INT16_MIN, INT16_MAX)));
            break;
        default: break;
    }
    return false;
}

// While the editor is open a spinning gun's or tiger's firing type is P3 of its own; in the
// record it is the firing rate's top bit.
void unpackFiringType(StatRecord& r) {
    const uint8_t rate = world::statByte(r, statfield::P2);
    if (rate < STARS) return;
    world::setStatByte(r, statfield::P2, rate - STARS);
    world::setStatByte(r, statfield::P3, 1);
}

// A rate above 127 cannot carry the top bit as well: it is stored as the highest rate that
// fires stars, so that the firing type chosen is the one kept.
void packFiringType(StatRecord& r) {
    if (world::statByte(r, statfield::P3) != 1) return;
    world::setStatByte(r, statfield::P3, 0);
    world::setStatByte(
        r, statfield::P2,
        static_cast<uint8_t>(std::min(world::statByte(r, statfield::P2) + STARS, 255)));
}

}  // namespace

void editStat(platform::Machine& m, world::Session& s, music::MusicTesterState& music) {
    world::Board& board = s.board;
    const int cell = world::tileIndex(s.editor.x, s.editor.y);
    const int slot = board.statIndex[cell];
    if (slot == 0 || !board.stats[slot]) return;

    const uint8_t element = board.element[cell];
    StatEditor e{s,
                 music,
                 element,
                 statLabels(element),
                 *board.stats[slot],
                 false,
                 element == SPINNING_GUN || element == TIGER};
    e.hasProgram = element == world::OBJECT || element == SCROLL ||
                   (hasUnknownLabels(element) && e.record.size() > statfield::HEADER_SIZE);
    if (e.packsFiringType) unpackFiringType(e.record);

    // The record as closing would store it, for a recovery copy written while the editor (or
    // the program editor it opens, which edits the record in place) is open.
    const world::UnfinishedEdit unfinished(s.unfinished, [&e, slot](world::WorldDraft& draft) {
        StatRecord record = e.record;
        if (e.packsFiringType) packFiringType(record);
        draft.board.stats[slot] = std::move(record);
    });
    dialogs::PointerMenu menu{.rows = selectableRows(e),
                              .column = POINTER_COLUMN,
                              .pointer = POINTER,
                              .jumps = dialogs::MenuJumps::HOME_END,
                              .spaceActs = false,
                              .left = BOX.left,
                              .right = BOX.right};
    dialogs::runPointerMenu(
        m, menu, [&] { drawStatEditor(m, e); },
        [&](int selected) { return actOnRow(m, e, menu.rows[static_cast<size_t>(selected)]); });

    if (e.packsFiringType) packFiringType(e.record);
    board.stats[slot] = std::move(e.record);
}

void editTile(platform::Machine& m, world::Session& s, music::MusicTesterState& music) {
    const int cell = world::tileIndex(s.editor.x, s.editor.y);
    // A text tile keeps its character in the colour byte.
    if (world::isText(s.board.element[cell]))
        s.board.colour[cell] = dialogs::pickCharacter(m, s.board.colour[cell]);
    else
        editStat(m, s, music);
}

}  // namespace tools
