/*
 * Lets the user select a rectangle of the board, then copy, cut or clear it, and pastes a copied
 * block back at the cursor. The selection runs from a fixed corner, where the cursor stood at the
 * start, to the cursor itself, which keys and mouse move in the shared editor state. After each
 * move the area is worked out again from those two corners. The clipboard belongs to the caller,
 * who passes it in for both copying and pasting.
 */
#include "shell/block_mode.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board_view/renderer.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"

namespace shell {

using namespace world;
using namespace dialogs;
using namespace platform;
using platform::Key;
using platform::WORK_PAGE;
namespace scan = platform::scan;

namespace {

constexpr uint8_t PROMPT = onColour(LIGHT_CYAN, BLUE);

std::string sizeText(const BlockArea& area) {
    return std::to_string(area.width) + " x " + std::to_string(area.height);
}

struct BlockLegend {
    int row;
    const char* key;
    const char* label;
    Key press;  // a click on the legend presses it
};

// The sidebar is drawn from this table and clicks are tested against it, so a legend that is moved
// or added here works with the mouse at once. A new key also needs its case in selectBlock's
// answer.
constexpr BlockLegend LEGENDS[] = {
    {10, "C", "Copy", Key{'C'}},
    {11, "X", "Cut", Key{'X'}},
    {12, "Del", "Clear", Key{0, scan::DEL}},
    {13, "Esc", "Leave", Key{KEY_ESC}},
};

void drawBlockSidebar(platform::Machine& m, const BlockArea& area) {
    clearSidebarRows(m);
    m.printAt({6, SIDEBAR_TEXT_COLUMN}, "Block");
    m.setColour(PROMPT);
    m.printAt({8, SIDEBAR_INDENT_COLUMN}, sizeText(area));
    for (const BlockLegend& legend : LEGENDS)
        drawKeyLegend(m, legend.row, legend.key, legend.label);
}

// The mouse in block mode: Shift and a press, or a drag, on the board put the corner on its
// cell; a press without Shift there leaves, as Esc; a click on a legend presses its key.
// Returns the key it stands for, if any.
std::optional<Key> keyOfMouse(EditorState& e, const Mouse& mouse) {
    if (mouse.button != MouseButton::LEFT) return std::nullopt;
    const bool press = mouse.action == MouseAction::PRESS;
    // Columns past the board are the sidebar. Only a press counts there, so a drag that strays off
    // the board neither sets off a legend nor moves the corner.
    if (mouse.col > BOARD_WIDTH) {
        if (!press) return std::nullopt;
        for (const BlockLegend& legend : LEGENDS)
            if (keyLegendArea(legend.row, legend.key, legend.label).contains(mouse.pos()))
                return legend.press;
        return std::nullopt;
    }
    if (press && !mouse.shift) return charKey(KEY_ESC);
    // The move is made directly in the editor state and no key is returned; the caller has to work
    // out the area again afterwards. The column is at most BOARD_WIDTH here, so only the row is
    // held to the board's last line.
    if (press || mouse.action == MouseAction::DRAG) {
        e.x = mouse.col;
        e.y = std::clamp(mouse.row, 1, BOARD_HEIGHT);
    }
    return std::nullopt;
}

// The selected tiles in their colours turned round, the blink bit kept: text that was on a
// dark ground stands on a light one, and an empty tile becomes a grey cell.
void highlight(platform::Machine& m, const BlockArea& area) {
    // 0x7F flips the seven colour bits and leaves bit 7, the blink bit, alone: 0x1F becomes 0x60.
    // Doing it twice would restore the colours, so the page must be drawn afresh before each call.
    for (int y = area.top; y <= area.bottom(); ++y)
        for (int x = area.left; x <= area.right(); ++x) m.cell(WORK_PAGE, {y, x}).attr ^= 0x7F;
}

// Steps may overshoot, as the clamps at the end bring the corner back: 10 to the left from x = 4
// gives -6, then 1. Other keys return early and change nothing.
void moveCorner(EditorState& e, const Key& key) {
    switch (key.scan) {
        case scan::UP: --e.y; break;
        case scan::DOWN: ++e.y; break;
        case scan::LEFT: --e.x; break;
        case scan::RIGHT: ++e.x; break;
        case scan::ALT_UP: e.y -= 5; break;
        case scan::ALT_DOWN: e.y += 5; break;
        case scan::ALT_LEFT: e.x -= 10; break;
        case scan::ALT_RIGHT: e.x += 10; break;
        case scan::HOME: e.x = e.y = 1; break;
        case scan::END:
            e.x = BOARD_WIDTH;
            e.y = BOARD_HEIGHT;
            break;
        default: return;
    }
    e.x = std::clamp(e.x, 1, BOARD_WIDTH);
    e.y = std::clamp(e.y, 1, BOARD_HEIGHT);
}

}  // namespace

BlockSelection selectBlock(platform::Machine& m, Session& s, Block& clipboard, unsigned dragged) {
    EditorState& e = s.editor;
    // Copies, not references: e.x and e.y move with the free corner while these must stay. The
    // cursor is not put back on leaving, so it ends on the last corner.
    const int anchorX = e.x;
    const int anchorY = e.y;
    // LEFT is the action until a key sets another, which is why Esc can finish without setting
    // one.
    BlockSelection selection{BlockAction::LEFT, areaBetween(anchorX, anchorY, e.x, e.y)};
    const auto draw = [&] {
        const BlockArea& area = selection.area;
        // Starting from the clean page removes the previous highlight, which would otherwise
        // remain on tiles that have left the selection.
        m.copyPage(platform::CLEAN_PAGE, WORK_PAGE);
        drawBlockSidebar(m, area);
        highlight(m, area);
        board_view::drawCursor(m, s);
        board_view::showPage(m);
    };
    const auto answer = [&](const Key& key) {
        const BlockArea& area = selection.area;
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        if (key.isChar('C') || key.isChar('c')) {
            clipboard = copyBlock(s.board, area);
            selection.action = BlockAction::COPIED;
            return ModalStep::DONE;
        }
        if (key.isChar('X') || key.isChar('x')) {
            // The copy has to come before the clearing, or the clipboard would receive the emptied
            // tiles.
            clipboard = copyBlock(s.board, area);
            clearBlock(s.board, area);
            selection.action = BlockAction::CUT;
            return ModalStep::DONE;
        }
        if (key.isExtended(scan::DEL)) {
            clearBlock(s.board, area);
            selection.action = BlockAction::CLEARED;
            return ModalStep::DONE;
        }
        if (key.extended()) moveCorner(e, key);
        selection.area = areaBetween(anchorX, anchorY, e.x, e.y);
        return ModalStep::GO_ON;
    };
    const auto mouse = [&](const Mouse& event) {
        const std::optional<Key> key = keyOfMouse(e, event);
        // Needed even when no key comes back, since the mouse may have moved the corner.
        selection.area = areaBetween(anchorX, anchorY, e.x, e.y);
        return key;
    };
    runModal(
        m, {.draw = draw, .answer = answerKeysAndMouse(answer, mouse), .continuesPress = dragged});
    return selection;
}

// Returns true only if the block was pasted; both refusals are explained to the user here, so the
// caller need not report them.
bool pasteClipboard(platform::Machine& m, Session& s, const Block& clipboard) {
    int statsAfter = 0;
    switch (pasteBlock(s.board, clipboard, s.editor.x, s.editor.y, &statsAfter)) {
        case PasteResult::PASTED: return true;
        case PasteResult::COVERS_PLAYER:
            showMessage(m, {"The block is not pasted here:", "it would cover the player.",
                            "Press any key."});
            return false;
        case PasteResult::TOO_MANY_STATS:
            showMessage(m, {"The block is not pasted here: the board would",
                            "hold " + std::to_string(statsAfter) + " stats, more than its 151.",
                            "Press any key."});
            return false;
    }
    return false;
}

// Returns an empty string when the block fits. Otherwise it counts what lies past the last column
// and row: 10 wide at x = 55 ends at 64, so 4 columns are left out, while 4 high at y = 20 ends at
// 23, and max turns the -2 into 0.
std::string pastedPastTheEdge(const Block& block, int x, int y) {
    const int columns = std::max(0, x + block.width - 1 - BOARD_WIDTH);
    const int rows = std::max(0, y + block.height - 1 - BOARD_HEIGHT);
    if (columns == 0 && rows == 0) return {};
    const auto count = [](int n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    std::string text =
        "Pasted " + std::to_string(block.width) + " x " + std::to_string(block.height) + ": ";
    // Both fit the status line's two rows only in short.
    if (columns > 0 && rows > 0)
        return text + count(columns, "col") + ", " + count(rows, "row") + " cut";
    return text + (columns > 0 ? count(columns, "column") : count(rows, "row")) + " left out";
}

}  // namespace shell
