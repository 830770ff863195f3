// The main loop's keys as one table: for each key, the function that runs, what it may change
// and what is redrawn after it. Every command passes the same two points, before and after
// its run, where undo and the recovery copy hook in.
#pragma once

#include <cstdint>
#include <span>

#include "platform/key.h"
#include "platform/machine.h"
#include "tools/random_source.h"
#include "world/session.h"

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

// What a command may change, for undo to keep beforehand.
enum class Changes {
    NOTHING,  // neither the board nor the world (the editor state may change)
    BOARD,    // the open board, its title included
    WORLD,    // anything of the world: the header, the board list, other boards, the open board
};

// What is redrawn after the command, beyond what the next frame redraws around the cursor.
enum class Redraw {
    AROUND_CURSOR,
    WHOLE_BOARD,
};

// What the main loop keeps for its commands from frame to frame, beyond the session.
struct LoopState {
    tools::RandomSource random;  // seeded from the clock when the editor starts
};

// One command's call: the key that chose it and, on the way back, whether the user
// confirmed quitting.
struct CommandCall {
    platform::Machine& m;
    world::Session& s;
    LoopState& loop;
    platform::Key key;
    bool quit = false;
};
using CommandFunction = void (*)(CommandCall&);

struct Command {
    KeyName key;
    CommandFunction run;
    Changes changes;
    Redraw redraw;
};

// The table, in the order commands are tried.
std::span<const Command> commandTable();
// The first entry the key matches; nothing for a key no command uses.
const Command* findCommand(const platform::Key& key);

// Runs the command between the two hook points: before it, where undo will keep what
// `changes` names; after it, the redraw the entry names and where the recovery copy will be
// written.
void runCommand(CommandCall& call, const Command& command);

}  // namespace shell
