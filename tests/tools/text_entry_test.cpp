/*
 * Plays key scripts through the editor's text mode and checks the tiles, the cursor and the screen
 * cells they leave. The script is fixed when an Editor is built but nothing is played until run(),
 * so cursor, colour and board are set between the two. Board helpers take x first while screen
 * cells take the row first, so board tile (10, 5) is cell {5, 10}.
 */
#include "tools/text_entry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/editor_fixture.h"
#include "support/headless_fixture.h"
#include "support/printers.h"

namespace {

using namespace world;
using platform::Cell;
using platform::VISIBLE_PAGE;
using testing_support::Editor;
using testing_support::rowText;

uint8_t elementAt(const Editor& e, int x, int y) {
    return e.s.board.element[tileIndex(x, y)];
}
// A text tile keeps its character in the colour array, since its element number already stands for
// the colour. That is why a colour byte is compared with letters here.
uint8_t characterAt(const Editor& e, int x, int y) {
    return e.s.board.colour[tileIndex(x, y)];
}

// Editors whose cursor starts at (x, y) and who type the keys after F4.
struct Typing : Editor {
    // The script has been played to its end by the time the constructor returns. A test that must
    // change the board first uses Editor directly and calls run() itself.
    Typing(int x, int y, const std::string& keys, uint8_t colour = 0x1F) : Editor("<F4>" + keys) {
        s.editor.x = x;
        s.editor.y = y;
        s.editor.colour = colour;
        run();
    }
};

TEST(TextEntry, TypedCharactersBecomeTextTilesInTheCurrentColoursElement) {
    Typing blue(10, 5, "Ab");
    EXPECT_EQ(elementAt(blue, 10, 5), 47);
    EXPECT_EQ(characterAt(blue, 10, 5), 'A');
    EXPECT_EQ(elementAt(blue, 11, 5), 47);
    EXPECT_EQ(characterAt(blue, 11, 5), 'b');
    EXPECT_EQ(blue.s.editor.x, 12);
    EXPECT_EQ(blue.m.cell(VISIBLE_PAGE, {5, 10}), (Cell{'A', 0x1F}));

    // Against the default 0x1F just the background half of the byte differs, 0 instead of 1, and
    // that moves the element from 47 to 53.
    Typing black(10, 5, "A", 0x0F);
    EXPECT_EQ(elementAt(black, 10, 5), 53);
}

TEST(TextEntry, APasteIsTypedOnTheBoardAndItsEndTypesNothing) {
    // The ! lands on column 12, right after the i on 11; a tile typed for <PasteEnd> would have
    // pushed it to 13.
    Typing e(10, 5, "<PasteStart>hi<PasteEnd>!");
    EXPECT_EQ(characterAt(e, 10, 5), 'h');
    EXPECT_EQ(characterAt(e, 11, 5), 'i');
    EXPECT_EQ(characterAt(e, 12, 5), '!') << "the paste's end took no tile";
    EXPECT_EQ(e.s.editor.x, 13);
}

TEST(TextEntry, ThePlayersTileIsSkippedNotWritten) {
    // The player stands on (30, 13), where b would go. The b is dropped but the cursor still
    // advances, so c lands on column 31 and not on 30.
    Typing e(29, 13, "abc");
    EXPECT_EQ(characterAt(e, 29, 13), 'a');
    EXPECT_EQ(elementAt(e, 30, 13), PLAYER);
    EXPECT_EQ(e.s.board.statIndex[tileIndex(30, 13)], PLAYER_SLOT);
    EXPECT_EQ(characterAt(e, 31, 13), 'c');
}

TEST(TextEntry, TypingOverAnObjectRemovesItsStat) {
    Editor e("<F4>z");
    e.s.editor.x = 5;
    e.s.editor.y = 5;
    e.s.board.element[tileIndex(5, 5)] = OBJECT;
    // The stat has to be on the board before run(), so that typing z finds an object with a stat.
    // Afterwards a statIndex of 0 means the tile has none, and the one stat left is the player's.
    attachStatAt(e.s.board, tileIndex(5, 5), 5, 5, StatRecord(world::statfield::HEADER_SIZE, '\0'));
    e.run();
    EXPECT_EQ(e.s.board.statCount, 1);
    EXPECT_EQ(e.s.board.statIndex[tileIndex(5, 5)], 0);
    EXPECT_EQ(characterAt(e, 5, 5), 'z');
}

TEST(TextEntry, TheCursorMovesLikeATypewriter) {
    // Coordinates count from 1 on a board of 60 columns by 25 rows. Enter returns to the column
    // where the mode began: from 10, two Rights and an x reach 13, yet Enter goes back to 10. Alt
    // steps are cut at the edge instead of wrapping: 55 + 10 gives 60, not 5.
    const struct {
        const char* name;
        int x, y;
        std::string keys;
        int endX, endY;
    } cases[] = {
        {"typing wraps to the next row", 60, 7, "a", 1, 8},
        {"typing wraps from the last tile to the first", 60, 25, "a", 1, 1},
        {"Enter goes under where typing began", 10, 5, "abc<Enter>", 10, 6},
        {"Enter from row 25 goes to row 1", 10, 25, "ab<Enter>", 10, 1},
        {"Enter after moving keeps the first margin", 10, 5, "<Right><Right>x<Enter>", 10, 6},
        {"arrows wrap left", 1, 5, "<Left>", 60, 5},
        {"arrows wrap right", 60, 5, "<Right>", 1, 5},
        {"arrows wrap up", 5, 1, "<Up>", 5, 25},
        {"arrows wrap down", 5, 25, "<Down>", 5, 1},
        {"Alt arrows stop at the top", 5, 3, "<Alt+Up>", 5, 1},
        {"Alt arrows stop at the bottom", 5, 22, "<Alt+Down>", 5, 25},
        {"Alt arrows stop at the left", 7, 3, "<Alt+Left>", 1, 3},
        {"Alt arrows stop at the right", 55, 3, "<Alt+Right>", 60, 3},
        {"Alt arrows step ten columns", 20, 3, "<Alt+Right>", 30, 3},
        {"Home", 20, 9, "<Home>", 1, 1},
        {"End", 20, 9, "<End>", 60, 25},
        {"Backspace steps left", 20, 9, "<Backspace>", 19, 9},
        {"Backspace stays at column 1", 1, 9, "<Backspace>", 1, 9},
        {"the cursor stays when the mode ends", 20, 9, "ab<Esc>", 22, 9},
    };
    for (const auto& c : cases) {
        Typing e(c.x, c.y, c.keys);
        EXPECT_EQ(e.s.editor.x, c.endX) << c.name;
        EXPECT_EQ(e.s.editor.y, c.endY) << c.name;
    }
}

TEST(TextEntry, BackspaceErasesTheTileItStepsOnto) {
    // After ab the cursor is on column 12; Backspace steps to 11 and clears both element and
    // colour there, leaving the a on 10.
    Typing e(10, 5, "ab<Backspace>");
    EXPECT_EQ(elementAt(e, 11, 5), EMPTY);
    EXPECT_EQ(characterAt(e, 11, 5), 0);
    EXPECT_EQ(characterAt(e, 10, 5), 'a');

    // Column 1 leaves no room to step, but the tile under the cursor is still cleared. The
    // coloured wall is put there so that the erasure can be seen.
    Editor first("<F4><Backspace>");
    first.s.editor.x = 1;
    first.s.editor.y = 4;
    first.s.board.element[tileIndex(1, 4)] = SOLID_WALL;
    first.s.board.colour[tileIndex(1, 4)] = 0x0E;
    first.run();
    EXPECT_EQ(elementAt(first, 1, 4), EMPTY) << "at column 1 the tile there is erased";
    EXPECT_EQ(characterAt(first, 1, 4), 0);

    Typing player(31, 13, "<Backspace>");
    EXPECT_EQ(elementAt(player, 30, 13), PLAYER) << "the player is never erased";
}

TEST(TextEntry, AnExtendedKeyWithoutAMeaningTypesCharacterZero) {
    Typing e(10, 5, "<F1><Del>");
    // Element 47 tells a typed character 0 from an erased tile, whose colour byte is 0 as well.
    EXPECT_EQ(elementAt(e, 10, 5), 47);
    EXPECT_EQ(characterAt(e, 10, 5), 0);
    EXPECT_EQ(characterAt(e, 11, 5), 0);
    EXPECT_EQ(e.s.editor.x, 12);
}

TEST(TextEntry, TheTileLeftBehindShowsWhatWasTyped) {
    // After the wrap the cursor is far from column 60: only the redraw of the tile it left
    // shows the typed character there.
    Typing e(59, 7, "xy");
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {7, 60}), (Cell{'y', 0x1F}));
    EXPECT_EQ(e.m.cell(platform::CLEAN_PAGE, {7, 60}), (Cell{'y', 0x1F}));
}

TEST(TextEntry, TheSidebarSaysEnterTextBlinkingWhileTheModeLasts) {
    Typing e(10, 5, "a");
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 20, 67, 10), "Enter text");
    // 0x9F is 0x1F with the top bit, 0x80, set, which is the blink bit of a text-mode attribute.
    for (int col = 67; col <= 76; ++col) EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {20, col}).attr, 0x9F);
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 2, 63, 7), "Quillan") << "over the whole sidebar";
}

TEST(TextEntry, EscOrF4LeavesTheMode) {
    for (const char* leave : {"<Esc>", "<F4>"}) {
        // The a moves the cursor to 11 and Right to 12. Were the mode still on, d would be typed
        // on column 12 and the cursor would end on 13.
        Typing e(10, 5, std::string("a") + leave + "<Right>d");
        EXPECT_EQ(e.s.editor.x, 12) << leave << ": Right moves in the main loop";
        EXPECT_FALSE(e.s.editor.defaultColours) << leave << ": d is the main loop's command";
        EXPECT_EQ(elementAt(e, 12, 5), EMPTY) << leave;
        EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {20, 67}).attr, 0x1F)
            << leave << ": the legend stops blinking";
    }
}

}  // namespace
