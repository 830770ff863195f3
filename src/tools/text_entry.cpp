#include "tools/text_entry.h"

#include <algorithm>
#include <optional>

#include "board_view/renderer.h"
#include "board_view/sidebar.h"
#include "dialogs/modal_loop.h"
#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"
#include "tools/board_edits/board_area.h"
#include "tools/board_edits/text_tiles.h"

namespace tools {

using namespace world;
using platform::Key;
namespace scan = platform::scan;

namespace {

// The tile under the cursor gets the element and colour and loses its stat; the player's tile
// is kept.
void writeTile(Session& s, uint8_t element, uint8_t colour) {
    const int cell = tileIndex(s.editor.x, s.editor.y);
    if (s.board.statIndex[cell] == PLAYER_SLOT) return;
    removeStatAt(s.board, cell);
    s.board.element[cell] = element;
    s.board.colour[cell] = colour;
}

int wrapped(int value, int size) {
    return (value - 1 + size) % size + 1;
}

// Where a moving key of the mode takes the cursor: the arrows wrap around the board, the Alt
// arrows stop at its edges, Enter goes one row down to the left margin. Nothing for a key
// that does not move the cursor.
std::optional<BoardPosition> cursorTarget(const Key& key, int margin, const EditorState& e) {
    if (key.isChar(platform::KEY_ENTER))
        return BoardPosition{margin, wrapped(e.y + 1, BOARD_HEIGHT)};
    if (!key.extended()) return std::nullopt;
    switch (key.scan) {
        case scan::UP: return BoardPosition{e.x, wrapped(e.y - 1, BOARD_HEIGHT)};
        case scan::DOWN: return BoardPosition{e.x, wrapped(e.y + 1, BOARD_HEIGHT)};
        case scan::LEFT: return BoardPosition{wrapped(e.x - 1, BOARD_WIDTH), e.y};
        case scan::RIGHT: return BoardPosition{wrapped(e.x + 1, BOARD_WIDTH), e.y};
        case scan::ALT_UP: return BoardPosition{e.x, std::max(e.y - 5, 1)};
        case scan::ALT_DOWN: return BoardPosition{e.x, std::min(e.y + 5, BOARD_HEIGHT)};
        case scan::ALT_LEFT: return BoardPosition{std::max(e.x - 10, 1), e.y};
        case scan::ALT_RIGHT: return BoardPosition{std::min(e.x + 10, BOARD_WIDTH), e.y};
        case scan::HOME: return BoardPosition{1, 1};
        case scan::END: return BoardPosition{BOARD_WIDTH, BOARD_HEIGHT};
        default: return std::nullopt;
    }
}

// The typewriter's step: one column right, past column 60 to the next row, past row 25 to
// row 1.
BoardPosition typedOnFrom(const EditorState& e) {
    if (e.x < BOARD_WIDTH) return {e.x + 1, e.y};
    return {1, e.y % BOARD_HEIGHT + 1};
}

}  // namespace

void enterText(platform::Machine& m, Session& s) {
    EditorState& e = s.editor;
    const int margin = e.x;
    // The cell the cursor leaves is redrawn first, so it shows what was typed there and no
    // trace of the cursor, wherever the cursor goes.
    const auto moveTo = [&](BoardPosition target) {
        board_view::drawTile(m, s, e.x, e.y);
        e.x = target.x;
        e.y = target.y;
    };
    const auto draw = [&] {
        board_view::drawAroundCursor(m, s);
        board_view::drawSidebar(m, s);
        m.setColour(platform::makeAttribute(31, platform::BLUE));  // blinking white
        m.printAt({20, dialogs::keyLegendLabelColumn("F4")}, "Enter text");
        board_view::drawCursor(m, s);
        board_view::showPage(m);
    };
    const auto answer = [&](const Key& key) {
        if (key.endsPaste()) return dialogs::ModalStep::GO_ON;  // its keys were typed already
        if (key.isChar(platform::KEY_ESC) || key.isExtended(scan::F4))
            return dialogs::ModalStep::DONE;
        if (const std::optional<BoardPosition> target = cursorTarget(key, margin, e)) {
            moveTo(*target);
        } else if (key.isChar(platform::KEY_BACKSPACE)) {
            moveTo({std::max(e.x - 1, 1), e.y});
            writeTile(s, EMPTY, 0);
        } else {
            // An extended key without a meaning here types its first character, 0.
            writeTile(s, textElementFor(e.colour), key.ch);
            moveTo(typedOnFrom(e));
        }
        return dialogs::ModalStep::GO_ON;
    };
    // Pasted text is typed on the board.
    dialogs::runModal(m, {.draw = draw, .answer = dialogs::answerKeys(answer), .takesText = true});
}

}  // namespace tools
