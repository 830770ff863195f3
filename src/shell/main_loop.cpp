/*
 * Runs the editor frame by frame until the user confirms quitting or an exception ends the
 * program. Each frame draws and shows the page, then reads input and acts on it: a key goes
 * through the command table to runCommand, a mouse event to runMouseCommand, and draw mode adds a
 * plot of its own. The LoopState in runEditor carries the undo history, clipboard and recovery
 * keeper from frame to frame, and the keeper is told which way the loop ended.
 */
#include "shell/main_loop.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board_view/renderer.h"
#include "board_view/sidebar.h"
#include "shell/board_mouse.h"
#include "shell/command_table.h"
#include "shell/drawing.h"
#include "tools/board_edits/plot.h"
#include "world/format/world_header.h"

namespace shell {

using namespace world;
using platform::Key;

namespace {

void clampCursor(EditorState& e) {
    e.x = std::clamp(e.x, 1, BOARD_WIDTH);
    e.y = std::clamp(e.y, 1, BOARD_HEIGHT);
}

// Reads the keyboard 25 times without waiting; only the frame's last key is acted on. A mouse
// event ends the reads and is acted on: each event of a drag counts, and so does the press
// before its release.
Key readFrameKeys(platform::Machine& m) {
    constexpr int READS_PER_FRAME = 25;
    Key last;
    m.idle();
    m.setInMainLoop(true);
    for (int i = 0; i < READS_PER_FRAME; ++i) {
        const Key key = m.pollKey();
        if (key.isMouse()) {
            last = key;
            break;
        }
        // An empty read leaves the earlier key standing: one pressed at the third read still
        // counts after 22 empty ones.
        if (!key.none()) last = key;
    }
    m.setInMainLoop(false);
    return last;
}

void plotInDrawMode(CommandCall& c) {
    tools::plot(c.s, true);
}
// The frame's own plot in draw mode passes the command hooks like any key's command.
constexpr Command DRAW_MODE_PLOT{.key = {},
                                 .run = plotInDrawMode,
                                 .changes = Changes::BOARD,
                                 .redraw = Redraw::AROUND_CURSOR,
                                 .step = "Draw",
                                 .moves = true};

}  // namespace

void nameWorldAfterFile(Session& s) {
    if (s.editor.settings.worldNameIsFilename)
        s.world.name = worldNameFromFileName(s.world.fileName);
}

bool runFrame(platform::Machine& m, Session& s, LoopState& loop) {
    board_view::drawAroundCursor(m, s);
    board_view::drawSidebar(m, s);
    board_view::drawStatusLine(m, loop.status, m.clock());
    board_view::drawCursor(m, s);
    board_view::showPage(m);
    CommandCall call{m, s, loop, readFrameKeys(m)};
    // Repeated in each frame, because a command may have changed the option or the file name; done
    // before the command runs, so that it sees the matching name.
    nameWorldAfterFile(s);
    if (call.key.isMouse())
        runMouseCommand(call);
    else if (const Command* command = findCommand(call.key))
        runCommand(call, *command);
    // Has to come before the draw-mode plot, which works at the cursor: an x of 0 becomes 1 here.
    clampCursor(s.editor);
    if (s.editor.drawMode) runCommand(call, DRAW_MODE_PLOT);
    if (std::optional<std::string> failure = loop.recovery.takeNotice())
        board_view::showStatus(loop.status, *failure, m.clock());
    return !call.quit;
}

void runEditor(platform::Machine& m, Session& s, EditorStart start) {
    LoopState loop{tools::RandomSource::fromClock(m.clock())};
    loop.undo = std::move(start.undo);
    loop.clipboard = std::move(start.clipboard);
    if (start.keepsRecovery)
        loop.recovery.start(m, s, start.owner, start.unsaved, start.adoptedCopy);
    try {
        while (runFrame(m, s, loop)) {
        }
    } catch (const platform::ProgramEnd& end) {
        loop.recovery.end(end.discardsRecovery ? RecoveryKeeper::Ending::DISCARD
                                               : RecoveryKeeper::Ending::AS_IT_STANDS);
        // Passed on once the recovery copy is settled, so the caller still learns of the end and
        // the QUIT ending below is skipped.
        throw;
    }
    loop.recovery.end(RecoveryKeeper::Ending::QUIT);
}

}  // namespace shell
