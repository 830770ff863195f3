// The main loop's keys as one table: for each key, the function that runs, what it may change
// and what is redrawn after it. Every command passes the same two points, before and after
// its run, where undo and the recovery copy hook in: what a command changed of the open board
// becomes an undo step there, and a changed world is marked for its recovery copy.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "board_view/sidebar.h"
#include "font/font_editor.h"
#include "music/music_tester.h"
#include "platform/key.h"
#include "platform/machine.h"
#include "shell/recovery.h"
#include "tools/board_edits/random_source.h"
#include "world/session/block_clipboard.h"
#include "world/session/session.h"
#include "world/session/undo_history.h"

namespace shell {

// A key as the table names it. Letters are matched in either case unless the entry asks for
// one case only ("p" and "P" are different commands).
struct KeyName {
    uint8_t ch = 0;    // the character, upper case for a letter of either case
    uint8_t scan = 0;  // the scan code of an extended key
    bool exactCase = false;
};

// A letter in either case: letter('G') is "G or g".
constexpr KeyName letter(char upper) {
    return {static_cast<uint8_t>(upper), 0, false};
}
// A character in exactly this case, or any other character key (digits, "~", Enter, Ctrl+C).
constexpr KeyName exactly(uint8_t ch) {
    return {ch, 0, true};
}
constexpr KeyName extended(uint8_t scan) {
    return {0, scan, false};
}

// What a command may change, and so what becomes of the undo history after it.
enum class Changes {
    NOTHING,  // neither the board nor the world (the editor state may change)
    BOARD,    // the open board, its title included: what changed is one undo step
    // Anything of the world: the header, the board list, other boards, the open board. Not a
    // step: a board switch keeps every board's history; another world opened forgets them.
    WORLD,
    HISTORY,  // the open board, from its undo history (undo and redo themselves)
};

// What is redrawn after the command, beyond what the next frame redraws around the cursor.
enum class Redraw {
    AROUND_CURSOR,
    WHOLE_BOARD,
};

// What the main loop keeps for its commands from frame to frame, beyond the session.
struct LoopState {
    tools::RandomSource random;       // seeded from the clock when the editor starts
    world::UndoHistory undo{};        // every board's steps, following the open board
    world::Block clipboard{};         // the block last copied or cut, kept across boards and worlds
    board_view::StatusLine status{};  // what undo or redo did, for a moment
    RecoveryKeeper recovery{};        // keeps nothing until started
    font::FontEditorMemory fontEditor{};    // the character and name it reopens with
    music::MusicTesterState musicTester{};  // the meters' style and levels, for the whole run
    bool mousePlots = false;           // the left button went down on the board: its drag plots
    platform::OwnGestures gestures{};  // the mouse gestures the main loop began itself
};

// One command's call: the key that chose it and, on the way back, what came of it.
struct CommandCall {
    platform::Machine& m;
    world::Session& s;
    LoopState& loop;
    platform::Key key;
    bool quit = false;               // the user confirmed quitting
    bool saved = false;              // the world was written to its file
    bool worldReplaced = false;      // another world was opened in place of this one
    std::string openedFileName{};    // the file it was opened from; empty for a new world
    const char* stepName = nullptr;  // names the undo step in place of the entry's name
};
using CommandFunction = void (*)(CommandCall&);

struct Command {
    KeyName key;
    CommandFunction run;
    Changes changes;
    Redraw redraw;
    const char* step = nullptr;  // the name its undo step shows ("Plot", "Fill")
    // A cursor move, which plots in draw mode or with Shift held: its changes go into the step
    // of the moves before it, so that a stroke is one step. Any other command ends that step.
    bool moves = false;
};

// The table, in the order commands are tried.
std::span<const Command> commandTable();
// The first entry the key matches; nothing for a key no command uses.
const Command* findCommand(const platform::Key& key);

// Runs the command between the two hook points: before it, the undo history follows the open
// board and a stroke ends unless the command moves; after it, the redraw the entry names, then
// what the command changed becomes an undo step (BOARD), or board switches and other worlds
// are followed (WORLD), and the recovery copy learns of any change.
void runCommand(CommandCall& call, const Command& command);
// For a command that opened another board itself before going on to edit it (the world
// check): the undo history and the recovery copy follow the switch at once, so that the edit
// after it is a step of the board it was made on.
void followBoardSwitch(CommandCall& c);

}  // namespace shell
