/*
 * Shows a list of elements over the sidebar, takes one key or mouse press as the answer, and puts
 * the matching element on the cursor tile. The three commands differ only in the palette table
 * they hand to runPalette, which draws it, waits in a modal loop and then passes the chosen entry
 * on. Placement reads position and colour from the session's editor state, makes its refusals
 * before it changes a tile, and ends in the stat editor for entries that carry a stat.
 */
#include "tools/palettes.h"

#include <optional>
#include <string>

#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"
#include "tools/stat_editor.h"

namespace tools {

namespace {

using namespace world;

constexpr int HEADING_COLUMN = 66;
constexpr int GLYPH_COLUMN = 79;
constexpr uint8_t HEADING_COLOUR = platform::onColour(platform::LIGHT_CYAN, platform::BLUE);

uint8_t placedColour(const PaletteEntry& entry, const EditorState& e) {
    return e.defaultColours ? defaultColour(entry, e.colour) : e.colour;
}

// The list can show another colour than the one placed: a flagged entry keeps its default colour
// here even while the chosen colour is what goes on the board.
uint8_t glyphColour(const PaletteEntry& entry, const EditorState& e) {
    return entry.glyphAlwaysInOwnColour ? defaultColour(entry, e.colour) : placedColour(entry, e);
}

// The palette takes one key: an entry's places it, any other closes the palette. A click on an
// entry's row is its key; a click anywhere else closes it too.
void runPalette(platform::Machine& m, Session& s, const Palette& palette,
                music::MusicTesterState& music) {
    drawPalette(m, palette, s.editor);
    // Stays null after an extended key or a key the palette does not list, and then nothing is
    // placed below.
    const PaletteEntry* entry = nullptr;
    const auto answer = [&](const platform::Key& key) {
        if (!key.extended()) entry = findPaletteEntry(palette, key.ch);
        return dialogs::ModalStep::DONE;
    };
    const auto click = [&](const platform::Mouse& mouse) -> std::optional<platform::Key> {
        if (mouse.action != platform::MouseAction::PRESS) return std::nullopt;
        for (const PaletteEntry& listed : palette.entries)
            if (mouse.row == listed.row && mouse.col >= dialogs::SIDEBAR_COLUMN)
                return platform::charKey(static_cast<uint8_t>(listed.key));
        return platform::charKey(platform::KEY_ESC);
    };
    dialogs::runModal(m, {.answer = dialogs::answerKeysAndMouse(answer, click)});
    // Placing waits until the modal loop has returned, because it may open a message or the stat
    // editor, which take keys of their own.
    if (entry) placePaletteEntry(m, s, palette, *entry, music);
}

}  // namespace

void drawPalette(platform::Machine& m, const Palette& palette, const EditorState& e) {
    dialogs::clearSidebarRows(m, dialogs::SIDEBAR_COMMANDS_FIRST_ROW, palette.lastRow);
    m.setColour(HEADING_COLOUR);
    for (const PaletteHeading& heading : palette.headings)
        m.printAt({heading.row, HEADING_COLUMN}, heading.text);
    for (const PaletteEntry& entry : palette.entries) {
        dialogs::drawKeyLegend(m, entry.row, std::string(1, entry.key), entry.label);
        m.cell(platform::WORK_PAGE, {entry.row, GLYPH_COLUMN}) = {entry.glyph,
                                                                  glyphColour(entry, e)};
    }
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

void placePaletteEntry(platform::Machine& m, Session& s, const Palette& palette,
                       const PaletteEntry& entry, music::MusicTesterState& music) {
    Board& board = s.board;
    const EditorState& e = s.editor;
    // The player is moved, not placed, and this comes before the stat checks, so a full board does
    // not refuse it.
    if (entry.element == PLAYER) {
        movePlayerTo(board, e.x, e.y);
        return;
    }
    const int cell = tileIndex(e.x, e.y);
    if (board.statIndex[cell] == PLAYER_SLOT) return;
    // Index 0 means no stat. A tile that has one can be replaced even at MAX_STATS, since the
    // count need not grow.
    const bool tileHasStat = board.statIndex[cell] != 0;
    const bool refusedWhenFull = entry.stat.has_value() || palette.fullBoardRefusesEveryEntry;
    if (board.statCount >= MAX_STATS && !tileHasStat && refusedWhenFull) return;
    // A stat count that disagrees with the slots (a board damaged elsewhere) must not lead to
    // a stat element without its stat: the placement is refused whole, and said so.
    if (entry.stat && !hasRoomForStatAt(board, cell)) {
        dialogs::showMessage(
            m, {"All " + std::to_string(MAX_STATS) + " stat slots of this board are in use:",
                "nothing was placed.", "Press any key."});
        return;
    }

    // The refusals are all behind us here, so a refused placement leaves element, colour and stat
    // as they were.
    board.element[cell] = entry.element;
    board.colour[cell] = placedColour(entry, e);
    // Without this removal a plain element would keep the stat of whatever stood here before.
    if (!entry.stat) {
        removeStatAt(board, cell);
        return;
    }
    // The stat must be attached before editTile runs, as the stat editor returns at once on a tile
    // without one.
    attachStatAt(board, cell, e.x, e.y, newStatRecord(*entry.stat));
    // The Hole is an Empty tile: it opens no editor.
    if (board.element[cell] != EMPTY) editTile(m, s, music);
}

void itemPaletteCommand(platform::Machine& m, Session& s, music::MusicTesterState& music) {
    runPalette(m, s, ITEM_PALETTE, music);
}

void creaturePaletteCommand(platform::Machine& m, Session& s, music::MusicTesterState& music) {
    runPalette(m, s, CREATURE_PALETTE, music);
}

void terrainPaletteCommand(platform::Machine& m, Session& s, music::MusicTesterState& music) {
    runPalette(m, s, TERRAIN_PALETTE, music);
}

}  // namespace tools
