/*
 * Builds a snapshot of the edited world, runs the world check on it, and shows the findings in a
 * modal list drawn over the current screen. The finding picked there carries a board, stat and
 * line number, which the later steps turn into an opened board, a placed cursor and an opened
 * program. The board must be opened before the stat is looked up, because the stat is read from
 * whatever board the session has open. A failing step returns false.
 */
#include "shell/check_list.h"

#include <algorithm>
#include <string>

#include "dialogs/box.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "dialogs/scrolling_list.h"
#include "platform/attributes.h"
#include "program_editor/language/record_room.h"
#include "program_editor/program_editor.h"
#include "world/format/board_record.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace shell {

using namespace dialogs;
using namespace platform;
using world_check::Finding;
using world_check::Severity;

namespace {

constexpr int LIST_LEFT = 3;  // the sunken frame's columns
constexpr int LIST_RIGHT = 78;
constexpr int TEXT_COLUMN = 5;  // where an entry starts
// 78 - 5 - 1 = 72 columns, 5 to 76, which leaves column 77 blank before the frame.
constexpr size_t TEXT_WIDTH = LIST_RIGHT - TEXT_COLUMN - 1;

// "E 31 (31,5) missing-target: the #zap goes to exit, …", cut to the list's width.
std::string entryText(const Finding& finding) {
    // A negative board number marks a finding about the world as a whole, and a negative x one
    // without a position.
    std::string text = finding.board >= 0 ? std::to_string(finding.board) : "world";
    if (finding.x >= 0)
        text += " (" + std::to_string(finding.x) + "," + std::to_string(finding.y) + ")";
    if (finding.line > 0) text += " line " + std::to_string(finding.line);
    text += " " + finding.kind + ": " + finding.message;
    // The text starts two columns after the severity letter, so it gets 70 of the 72 columns.
    return text.substr(0, TEXT_WIDTH - 2);
}

std::string tally(const std::vector<Finding>& findings) {
    const world_check::FindingCounts counts = world_check::countFindings(findings);
    return "World check: " + std::to_string(counts.errors) +
           (counts.errors == 1 ? " error, " : " errors, ") + std::to_string(counts.warnings) +
           (counts.warnings == 1 ? " warning" : " warnings");
}

void drawFindings(platform::Machine& m, const std::vector<Finding>& findings, int selected) {
    drawBox(m, {3, LIST_LEFT - 2, 22, LIST_RIGHT + 2}, RAISED);
    drawBox(m, {5, LIST_LEFT, 21, LIST_RIGHT}, SUNKEN);
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    const std::string title = tally(findings);
    // Centres the title on column 41: one of 32 characters starts at 41 - 16 = 25.
    m.printAt({4, 41 - static_cast<int>(title.size()) / 2}, title);
    // The last index is size - 1, so the list must not be empty; chooseFinding returns before
    // coming here when it is.
    drawListRows(selected, 0, static_cast<int>(findings.size()) - 1, [&](int row, int i) {
        const Finding& finding = findings[static_cast<size_t>(i)];
        const bool error = finding.severity == Severity::ERROR;
        m.setColour(onColour(error ? LIGHT_RED : YELLOW, BLUE));
        m.printAt({row, TEXT_COLUMN}, error ? "E" : "W");
        m.setColour(onColour(error ? LIGHT_CYAN : CYAN, BLUE));
        m.printAt({row, TEXT_COLUMN + 2}, entryText(finding));
    });
    drawListMarkers(m, LIST_LEFT - 1, LIST_RIGHT + 1);
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

// The finding chosen with Enter, or -1 after Esc.
int selectFinding(platform::Machine& m, const std::vector<Finding>& findings) {
    const SavedScreen covered(m);
    int selected = 0;
    // Enter and Esc both end the loop with DONE, so only a changed value here tells them apart.
    int chosen = -1;
    const auto answer = [&](const platform::Key& key) {
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(platform::KEY_ENTER)) {
            chosen = selected;
            return ModalStep::DONE;
        }
        moveListSelection(key, selected, static_cast<int>(findings.size()) - 1);
        return ModalStep::GO_ON;
    };
    ListMouse mouse{.left = LIST_LEFT, .right = LIST_RIGHT};
    const auto click = [&](const platform::Mouse& event) {
        return mouse.apply(event, selected, static_cast<int>(findings.size()) - 1);
    };
    // The draw step reads the selection by reference, so a move by key or by mouse shows at the
    // next draw.
    runModal(m, {.draw = [&] { drawFindings(m, findings, selected); },
                 .answer = answerKeysAndMouse(answer, click)});
    return chosen;
}

}  // namespace

world_check::WorldToCheck worldOfSession(const world::Session& s) {
    const world::World& w = s.world;
    world_check::WorldToCheck check;
    check.startingBoard = w.startingBoard;
    check.flags = w.flags;
    check.declaredBoards = w.boardCount;
    // Each board gets an entry in index order, even an unreadable one, so that an entry's position
    // stays its board number; openFindingBoard relies on that number.
    for (int index = 0; index < w.boardCount; ++index) {
        // The reference holds for this pass only, since the next emplace_back may move the
        // entries.
        world_check::BoardToCheck& board = check.boards.emplace_back();
        board.title = w.boards[static_cast<size_t>(index)].title;
        board.recordSize = w.boards[static_cast<size_t>(index)].recordSize;
        // The open board comes from the session, as the store may still hold it without the latest
        // edits.
        if (index == w.currentBoard) {
            // The size it will be saved at, with the bytes it keeps as read; a board that cannot
            // be encoded keeps the size it was read at, and the check says what is wrong.
            if (const auto record = world::encodeWorldBoard(w, index, s.board))
                board.recordSize = static_cast<int>(record->size());
            board.board = s.board;
            continue;
        }
        const std::optional<std::string> record = s.store.read(index);
        if (!record) {
            board.damage.what = "the editor's store of the board cannot be read";
            continue;
        }
        world::Parsed<world::DecodedBoard> decoded = world::decodeBoardRecord(*record);
        if (decoded)
            board.board = std::move(decoded->board);
        else
            board.damage = decoded.error();
    }
    return check;
}

std::optional<Finding> chooseFinding(platform::Machine& m, const world::Session& s) {
    const std::vector<Finding> findings = world_check::checkWorld(worldOfSession(s));
    if (findings.empty()) {
        showMessage(m, {"The world check finds nothing wrong.", "Press any key."});
        return std::nullopt;
    }
    const int chosen = selectFinding(m, findings);
    if (chosen < 0) return std::nullopt;
    // Returned as a copy, because the list of findings ends with this function.
    return findings[static_cast<size_t>(chosen)];
}

bool openFindingBoard(platform::Machine& m, world::Session& s, const Finding& finding) {
    if (finding.board < 0 || finding.board >= s.world.boardCount) return false;
    // Already open: reading it from the store here would replace the edits in the session.
    if (finding.board == s.world.currentBoard) return true;
    if (!storeCurrentBoard(m, s)) return false;  // the board stays open rather than be lost
    if (const world::BoardOpening opening = world::openStoredBoard(s, finding.board); !opening) {
        showMessage(m, opening.message);
        return false;
    }
    return true;
}

bool openFindingStat(platform::Machine& m, world::Session& s, const Finding& finding,
                     music::MusicTesterState& music) {
    // Findings count stats from 0 and the slots used here start at 1, so stat 0 is slot 1. The
    // range is tested before the slot is read, and an empty slot ends the search.
    const int slot = finding.stat + 1;
    if (finding.stat < 0 || slot > world::MAX_STATS || !s.board.stats[slot]) return false;
    world::StatRecord& record = *s.board.stats[slot];
    const int x = world::statByte(record, world::statfield::X);
    const int y = world::statByte(record, world::statfield::Y);
    // A stat's stored position can lie off the board; the cursor then stays where it was.
    if (x < 1 || x > world::BOARD_WIDTH || y < 1 || y > world::BOARD_HEIGHT) return false;
    s.editor.x = x;
    s.editor.y = y;
    // Without a program line the cursor has still moved, but false tells the caller that no
    // program was opened.
    if (finding.line <= 0) return false;
    program_editor::editProgram(m, record, program_editor::statRecordRoom(s.board, slot), music,
                                s.files, finding.line - 1);
    return true;
}

}  // namespace shell
