// The main loop's Alt+C: the font editor on the session's working font.
#pragma once

#include "platform/machine.h"
#include "world/session.h"

namespace font {

// Edits the working font, reopening on the character and offering the file name that the
// last call left in the editor state; the standard font is what F4 reverts to. The caller
// redraws the whole board afterwards.
void fontEditorCommand(platform::Machine& m, world::Session& s);

}  // namespace font
