#include "tools/fade_tool.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board_view/renderer.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"
#include "tools/board_edits/fade_fill.h"
#include "tools/board_edits/flood_fill.h"
#include "tools/fade_choice.h"

namespace tools {

using namespace world;
using namespace dialogs;
using namespace platform;
using platform::Key;
using platform::WORK_PAGE;
namespace scan = platform::scan;

namespace {

constexpr uint8_t PROMPT = onColour(LIGHT_CYAN, BLUE);
constexpr platform::Cell FIRST_CORNER_MARK{218, onColour(WHITE, BLACK)};   // "┌"
constexpr platform::Cell SECOND_CORNER_MARK{217, onColour(WHITE, BLACK)};  // "┘"

// The sidebar prompt, rows 8..10 from column 63; kept on the clean page so that the redraws
// around the cursor keep it.
void showPrompt(platform::Machine& m, const char* row8, const char* row9, const char* row10) {
    m.setColour(PROMPT);
    m.printAt({8, SIDEBAR_INDENT_COLUMN}, row8);
    m.printAt({9, SIDEBAR_INDENT_COLUMN}, row9);
    m.printAt({10, SIDEBAR_INDENT_COLUMN}, row10);
    m.copyPage(WORK_PAGE, platform::CLEAN_PAGE);
}

void showFadeSidebar(platform::Machine& m) {
    clearSidebarRows(m);
    m.printAt({6, SIDEBAR_TEXT_COLUMN}, "Fade tool");
    showPrompt(m, "Select upperleft", "corner and press", "[ENTER].");
}

// Moves the cursor by a corner key, within the board and at or right of and below `least`.
void moveCorner(EditorState& e, const Key& key, BoardPosition least) {
    switch (key.scan) {
        case scan::UP: --e.y; break;
        case scan::DOWN: ++e.y; break;
        case scan::LEFT: --e.x; break;
        case scan::RIGHT: ++e.x; break;
        case scan::ALT_UP: e.y -= 5; break;
        case scan::ALT_DOWN: e.y += 5; break;
        case scan::ALT_LEFT: e.x -= 10; break;
        case scan::ALT_RIGHT: e.x += 10; break;
        case scan::HOME:
            e.x = 1;
            e.y = 1;
            break;
        case scan::END:
            e.x = BOARD_WIDTH;
            e.y = BOARD_HEIGHT;
            break;
        default: return;
    }
    // Steps may overshoot and are pulled back here. With `least` at column 12, Alt+Left from
    // column 15 goes to 5 and then to 12; Home likewise ends on `least` rather than at (1, 1).
    e.x = std::clamp(e.x, least.x, BOARD_WIDTH);
    e.y = std::clamp(e.y, least.y, BOARD_HEIGHT);
}

// One corner: the cursor moves until Enter or Space accepts (true) or Esc leaves (false).
// The first corner's mark, when given, is drawn on every pass.
[[nodiscard]] bool placeCorner(platform::Machine& m, Session& s, BoardPosition least,
                               const std::optional<BoardPosition>& firstCorner) {
    bool accepted = false;
    const auto draw = [&] {
        board_view::drawAroundCursor(m, s);
        if (firstCorner) m.cell(WORK_PAGE, {firstCorner->y, firstCorner->x}) = FIRST_CORNER_MARK;
        board_view::drawCursor(m, s);
        board_view::showPage(m);
    };
    const auto answer = [&](const Key& key) {
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' ')) {
            accepted = true;
            return ModalStep::DONE;
        }
        if (key.extended()) moveCorner(s.editor, key, least);
        return ModalStep::GO_ON;
    };
    runModal(m, {.draw = draw, .answer = answerKeys(answer)});
    return accepted;
}

// The pattern choice, then the fill. False when the user left with Esc.
[[nodiscard]] bool chooseAndFill(platform::Machine& m, Session& s, const FadeTarget& target,
                                 RandomSource& random) {
    const FadeLibrary library = readFadeLibrary();
    const std::optional<FadeChoice> choice = chooseFade(m, library, s.editor.colour);
    if (!choice) return false;
    if (choice->pattern == SPECKLE)
        speckleFill(s, target, choice->factor, random);
    else
        patternFill(s, target, library.patterns[static_cast<size_t>(choice->pattern)],
                    choice->factor, random);
    return true;
}

}  // namespace

void fadeRectangle(platform::Machine& m, Session& s, RandomSource& random) {
    const SavedScreen saved(m);
    showFadeSidebar(m);
    if (!placeCorner(m, s, {1, 1}, std::nullopt)) return;
    const BoardPosition first{s.editor.x, s.editor.y};
    showPrompt(m, "Select size and ", "press [ENTER].  ", "        ");
    if (!placeCorner(m, s, first, first)) return;
    const BoardPosition second{s.editor.x, s.editor.y};
    m.cell(WORK_PAGE, {second.y, second.x}) = SECOND_CORNER_MARK;
    m.setColour(PROMPT);
    m.printAt({8, 70}, "fade");

    const FadeTarget target{{first.x, first.y, second.x - first.x + 1, second.y - first.y + 1}};
    if (!chooseAndFill(m, s, target, random)) return;
    s.editor.x = second.x;
    s.editor.y = second.y;
}

void fadeRegion(platform::Machine& m, Session& s, RandomSource& random) {
    EditorState& e = s.editor;
    const BoardPosition cursor{e.x, e.y};
    const Region region = floodRegion(s.board, e.x, e.y);
    {
        const SavedScreen saved(m);
        // Filled or left with Esc, the cursor goes back where it was.
        (void)chooseAndFill(m, s, {region.boundingBox(), &region}, random);
    }
    e.x = cursor.x;
    e.y = cursor.y;
}

}  // namespace tools
