#include <optional>
#include <string>

#include "board_view/renderer.h"
#include "shell/command_table.h"
#include "world/format/board_record.h"
#include "world/format/world_header.h"

namespace shell {

using namespace world;
using enum Changes;
using enum Redraw;

namespace {

std::string& openTitle(Session& s) {
    return s.world.boards[s.world.currentBoard].title;
}

uint8_t foldedCase(uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

bool keyMatches(const KeyName& name, const platform::Key& key, uint8_t folded) {
    if (name.scan != 0) return key.isExtended(name.scan);
    if (key.ch == 0) return false;
    return name.exactCase ? key.ch == name.ch : folded == name.ch;
}

// What a WORLD command is compared against afterwards.
struct WorldBefore {
    std::string header;
    int boardCount = 0;
};

// The history follows the open board (the first command of a run, or a board opened behind
// the loop's back), and a stroke goes on only through moves.
void beforeCommand(CommandCall& c, const Command& command) {
    UndoHistory& undo = c.loop.undo;
    if (undo.openBoard() != c.s.world.currentBoard)
        undo.follow(c.s.world.currentBoard, c.s.board, openTitle(c.s));
    if (!command.moves) {
        undo.closeStep();
        // The status line's moment lasts while the user only moves: any other command, and the
        // dialog it may open, comes after it.
        endStatus(c.m, c.loop.status);
    }
}

void recordStep(CommandCall& c, const char* name, bool joins) {
    if (c.loop.undo.record(c.s.board, openTitle(c.s), name, joins)) c.loop.recovery.noteChange();
}

}  // namespace

// The board left keeps its steps, with the renumbering of its stats as its record gives them
// back; the board opened takes up its own.
void followBoardSwitch(CommandCall& c) {
    UndoHistory& undo = c.loop.undo;
    const std::optional<std::string> record = c.s.store.read(undo.openBoard());
    std::optional<DecodedBoard> stored;
    if (record)
        if (Parsed<DecodedBoard> decoded = decodeBoardRecord(*record)) stored = std::move(*decoded);
    undo.leave(stored ? &stored->board : nullptr);
    undo.follow(c.s.world.currentBoard, c.s.board, openTitle(c.s));
    c.loop.recovery.noteBoardSwitch();
}

namespace {

void afterWorldCommand(CommandCall& c, const WorldBefore& before) {
    LoopState& loop = c.loop;
    if (c.worldReplaced) {
        loop.undo.forget();
        loop.undo.follow(c.s.world.currentBoard, c.s.board, openTitle(c.s));
        loop.recovery.noteWorldOpened(ownerOfOpening(c.openedFileName));
        return;
    }
    if (c.s.world.currentBoard != loop.undo.openBoard())
        followBoardSwitch(c);
    else
        recordStep(c, c.stepName ? c.stepName : "Edit", false);  // it touched the open board
    if (c.s.world.boardCount != before.boardCount || encodeWorldHeader(c.s.world) != before.header)
        loop.recovery.noteChange();
    if (c.saved) loop.recovery.noteSaved();
}

// What the status line calls the command's step.
const char* stepName(const CommandCall& c, const Command& command) {
    if (c.stepName) return c.stepName;
    return command.step ? command.step : "Edit";
}

// The redraw the entry names; then the command's changes go into the undo history and are
// marked for the recovery copy.
void afterCommand(CommandCall& c, const Command& command, const WorldBefore& before) {
    if (command.redraw == WHOLE_BOARD) board_view::drawWholeBoard(c.m, c.s);
    switch (command.changes) {
        case NOTHING:
        case HISTORY: return;
        case BOARD: recordStep(c, stepName(c, command), command.moves); return;
        case WORLD: afterWorldCommand(c, before); return;
    }
}

}  // namespace

const Command* findCommand(const platform::Key& key) {
    const uint8_t folded = foldedCase(key.ch);
    for (const Command& command : commandTable())
        if (keyMatches(command.key, key, folded)) return &command;
    return nullptr;
}

void runCommand(CommandCall& call, const Command& command) {
    beforeCommand(call, command);
    WorldBefore before;
    if (command.changes == WORLD)
        before = {encodeWorldHeader(call.s.world), call.s.world.boardCount};
    command.run(call);
    afterCommand(call, command, before);
}

}  // namespace shell
