// The main editing loop: one frame per pass, one command per frame.
#pragma once

#include <string>

#include "platform/machine.h"
#include "shell/command_table.h"
#include "world/recovery_copy.h"
#include "world/session/session.h"

namespace shell {

// How the editor starts: whether it keeps recovery copies, and what it takes over.
struct EditorStart {
    bool keepsRecovery = false;
    world::CopyOwner owner;     // whose copies (world/recovery_copy.h)
    bool unsaved = false;       // the world has changes its file does not hold
    std::string adoptedCopy;    // a copy that holds them already, which becomes this editor's
    world::UndoHistory undo{};  // every board's steps, carried across a test run
    world::Block clipboard{};   // the block, carried across a test run
};

// Runs frames until the user confirms quitting. The loop's random numbers are seeded from
// the clock as it starts. A quit, like any other end, leaves the recovery copy of a world with
// changes not saved; only an automated run's end (a used-up key script) removes it.
void runEditor(platform::Machine& m, world::Session& s, EditorStart start = {});

// One frame: redraw around the cursor, sidebar, cursor, show, read keys, act, clamp, plot.
// Returns false when the user confirmed quitting.
bool runFrame(platform::Machine& m, world::Session& s, LoopState& loop);

// While the option "World name is filename" is on, the world name is the file name without
// its extension; the frame applies it after reading its keys.
void nameWorldAfterFile(world::Session& s);

}  // namespace shell
