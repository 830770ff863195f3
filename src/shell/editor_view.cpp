/*
 * Bundles the shell's functions in one static table, so the returned reference stays valid; their
 * order must match the fields of tools::EditorView.
 */
#include "shell/editor_view.h"

#include "shell/drawing.h"
#include "shell/renderer.h"
#include "shell/sidebar.h"

namespace shell {

const tools::EditorView& editorView() {
    static constexpr tools::EditorView VIEW{
        drawAroundCursor, drawWholeBoard, drawTile, drawSidebar, drawCursor, showPage, plot,
    };
    return VIEW;
}

}  // namespace shell
