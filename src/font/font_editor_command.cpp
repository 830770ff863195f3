/*
 * Connects the font editor to the session's editor state, passed by reference so that changes
 * persist.
 */
#include "font/font_editor_command.h"

#include "font/font_editor.h"

namespace font {

void fontEditorCommand(platform::Machine& m, world::Session& s) {
    world::EditorState& e = s.editor;
    editFont(m, e.workingFont, e.fontEditorCode, e.fontEditorFileName, s.standardFont,
             e.compatibilityMode);
}

}  // namespace font
