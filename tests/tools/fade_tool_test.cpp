/*
 * Plays key scripts into a whole editor and checks the board's elements and colours together with
 * the screen. The fade tool goes through first corner, second corner and pattern choice, while
 * Alt+X goes straight to the choice for the region around the cursor. Tests create a TempDir
 * first, then write FADES.DAT where they want their own library, then set cursor and colour
 * between building the Editor and run(). The choice opens on the first file pattern with factor 0,
 * so a plain Enter gives an exact result that can be compared tile by tile.
 */
#include "tools/fade_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/editor_fixture.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"

namespace {

using namespace world;
using platform::Cell;
using platform::VISIBLE_PAGE;
using testing_support::Editor;
using testing_support::rowText;

// From the new world's cursor (30, 13): the first corner at (11, 3), then the second at
// (20, 12), a 10 × 10 rectangle.
const std::string FIRST_CORNER = "<Alt+Left><Alt+Left><Right><Alt+Up><Alt+Up>";
// Alt with an arrow moves 10 columns or 5 rows. The first corner is 30 - 20 + 1 = 11 and 13 - 10 =
// 3; this one is 11 + 10 - 1 = 20 and 3 + 5 + 4 = 12.
const std::string SECOND_CORNER = "<Alt+Right><Left><Alt+Down><Down><Down><Down><Down>";
// Ends with the pattern choice open, so a caller has to add the key that applies or leaves it. It
// is built at start-up from the two strings above and has to stay below them.
const std::string RECTANGLE = "f" + FIRST_CORNER + "<Enter>" + SECOND_CORNER + "<Enter>";

// A FADES.DAT of one pattern: every picture cell `shade`.
void writeFades(uint8_t shade) {
    // The name line must be followed by exactly ten rows, or the reader drops the pattern.
    std::string text = "* written for the test\r\nEverywhere\r\n";
    for (int row = 0; row < 10; ++row) text += std::string(10, static_cast<char>(shade)) + "\r\n";
    testing_support::writeFile("FADES.DAT", text);
}

bool inRectangle(int x, int y) {
    // Both corners belong to the rectangle: 11 to 20 and 3 to 12 are ten tiles each way.
    return x >= 11 && x <= 20 && y >= 3 && y <= 12;
}

// The tiles of a new world with the player alone, except where `changed` says.
template <typename Changed>
void expectBoard(const Editor& e, Changed changed, uint8_t element, uint8_t colour) {
    // Takes any callable of x and y, so a function or a lambda will do. A failed ASSERT leaves
    // this helper but not the test that called it. The player's tile is skipped, so changed has no
    // effect at (30, 13).
    for (int y = 1; y <= BOARD_HEIGHT; ++y) {
        for (int x = 1; x <= BOARD_WIDTH; ++x) {
            const int cell = tileIndex(x, y);
            if (x == 30 && y == 13) continue;  // the player
            const bool isChanged = changed(x, y);
            ASSERT_EQ(e.s.board.element[cell], isChanged ? element : uint8_t(EMPTY))
                << x << "," << y;
            ASSERT_EQ(e.s.board.colour[cell], isChanged ? colour : 0) << x << "," << y;
        }
    }
}

TEST(FadeTool, FillsTheRectangleBetweenTheCornersAndEndsOnTheSecond) {
    testing_support::TempDir dir;
    writeFades(0xB1);
    Editor e(RECTANGLE + "<Enter>");
    e.s.editor.colour = 0x1E;
    e.run();
    // Shades choose the element: 0xDB gives solid, 0xB2 normal and 0xB1 breakable walls, 0xB0
    // water. The colour is the editor's current one.
    expectBoard(e, inRectangle, BREAKABLE_WALL, 0x1E);
    EXPECT_EQ(e.s.editor.x, 20);
    EXPECT_EQ(e.s.editor.y, 12);
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {3, 11}), (Cell{177, 0x1E})) << "the whole board is redrawn";
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 13, 62, 13), " F  Fade tool") << "the sidebar is back";
}

TEST(FadeTool, EscAtEveryStepLeavesTheBoard) {
    testing_support::TempDir dir;
    writeFades(0xDB);
    const struct {
        const char* step;
        std::string keys;
    } cases[] = {
        {"first corner", "f" + FIRST_CORNER + "<Esc>"},
        {"second corner", "f" + FIRST_CORNER + "<Enter>" + SECOND_CORNER + "<Esc>"},
        {"pattern choice", RECTANGLE + "<Up><Esc>"},
    };
    for (const auto& c : cases) {
        // The extra Right arrives after Esc has ended the tool, so the main loop handles it and
        // the sidebar read below is the one it shows.
        Editor e(c.keys + "<Right>");
        e.run();
        // Nothing may change, so the element and colour passed here are not compared with any
        // tile.
        expectBoard(
            e, [](int, int) { return false; }, EMPTY, 0);
        EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 8, 61, 20),
                  " \xFA \xC4 \xC4\xC4 \xC4\xC4\xC4\xC4 \xC4\xC4 \xC4 \xFA ")
            << c.step << ": the sidebar is the main loop's again";
    }
}

TEST(FadeTool, TheSidebarPromptsForEachCorner) {
    testing_support::TempDir dir;
    writeFades(0xDB);
    // The script stops while the tool waits for the first corner, which leaves that prompt on the
    // screen.
    Editor first("f");
    first.run();
    EXPECT_EQ(rowText(first.m, VISIBLE_PAGE, 6, 61, 20), " Fade tool          ");
    EXPECT_EQ(first.m.cell(VISIBLE_PAGE, {6, 62}).attr, 0x1F);
    EXPECT_EQ(rowText(first.m, VISIBLE_PAGE, 8, 63, 16), "Select upperleft");
    EXPECT_EQ(rowText(first.m, VISIBLE_PAGE, 9, 63, 16), "corner and press");
    EXPECT_EQ(rowText(first.m, VISIBLE_PAGE, 10, 63, 16), "[ENTER].        ");
    EXPECT_EQ(first.m.cell(VISIBLE_PAGE, {8, 63}).attr, 0x1B);
    // Sampled rows around the prompt show that the main loop's sidebar text was cleared.
    for (const int row : {5, 7, 11, 15, 21})
        EXPECT_EQ(rowText(first.m, VISIBLE_PAGE, row, 61, 20), std::string(20, ' ')) << row;

    // The cursor moves on from the first corner, so the mark is read from a tile the cursor has
    // left.
    Editor second("f" + FIRST_CORNER + "<Enter><Right><Down>");
    second.run();
    EXPECT_EQ(rowText(second.m, VISIBLE_PAGE, 8, 63, 16), "Select size and ");
    EXPECT_EQ(rowText(second.m, VISIBLE_PAGE, 9, 63, 16), "press [ENTER].  ");
    // The first prompt had "[ENTER]." in this row, so the shorter second prompt has to blank it.
    EXPECT_EQ(rowText(second.m, VISIBLE_PAGE, 10, 63, 16), std::string(16, ' '));
    EXPECT_EQ(second.m.cell(VISIBLE_PAGE, {3, 11}), (Cell{218, 0x0F})) << "the first corner's mark";

    Editor choosing("f<Enter><Right><Down><Enter>");  // corners right of the choice's box
    // The choice's box covers columns 11 to 50, so corners at columns 52 and 53 stay visible
    // beside it.
    choosing.s.editor.x = 52;
    choosing.s.editor.y = 20;
    choosing.run();
    EXPECT_EQ(choosing.m.cell(VISIBLE_PAGE, {20, 52}), (Cell{218, 0x0F}));
    EXPECT_EQ(choosing.m.cell(VISIBLE_PAGE, {21, 53}), (Cell{217, 0x0F}))
        << "the second corner's mark";
    EXPECT_EQ(rowText(choosing.m, VISIBLE_PAGE, 8, 63, 16), "Select fade and ");
    EXPECT_EQ(rowText(choosing.m, VISIBLE_PAGE, 17, 14, 20), "Everywhere          ");
}

TEST(FadeTool, TheSecondCornerStaysAtOrBelowAndRightOfTheFirst) {
    testing_support::TempDir dir;
    writeFades(0xDB);
    // Each of the five moves leads up or left of (20, 10) and is refused, so the fade covers that
    // single tile.
    Editor e("f<Enter><Up><Left><Home><Alt+Up><Alt+Left><Enter><Enter>");
    e.s.editor.x = 20;
    e.s.editor.y = 10;
    e.run();
    expectBoard(
        e, [](int x, int y) { return x == 20 && y == 10; }, SOLID_WALL, 0x0F);

    // From (55, 24) the moves stop at the board's edge, (60, 25), which gives 6 by 2 tiles.
    Editor far("f<Enter><End><Alt+Right><Alt+Down><Enter><Enter>");
    far.s.editor.x = 55;
    far.s.editor.y = 24;
    far.run();
    expectBoard(
        far, [](int x, int y) { return x >= 55 && y >= 24; }, SOLID_WALL, 0x0F);
    EXPECT_EQ(far.s.editor.x, 60);
    EXPECT_EQ(far.s.editor.y, 25);
}

TEST(FadeTool, SpeckleAtFullDensityPlotsTheCurrentPatternEverywhere) {
    testing_support::TempDir dir;
    writeFades(0xDB);
    // Left goes from the first pattern to Speckle at density 0, and 64 Ups reach its maximum. At
    // that density every tile is plotted, so the result does not depend on chance.
    std::string density;
    for (int i = 0; i < 64; ++i) density += "<Up>";
    Editor e(RECTANGLE + "<Left>" + density + "<Enter>");
    e.s.editor.pattern = 1;  // Normal wall
    e.s.editor.colour = 0x2A;
    e.run();
    expectBoard(e, inRectangle, NORMAL_WALL, 0x2A);
}

// An L-shaped room, walled in: its bounding box (5..11, 5..9) holds walls that must stay.
bool inLRoom(int x, int y) {
    // The upright arm and the foot overlap in rows 8 and 9. The 12 tiles at x 8 to 11, y 5 to 7
    // are in the bounding box but not in the room.
    return (x >= 5 && x <= 7 && y >= 5 && y <= 9) || (x >= 5 && x <= 11 && y >= 8 && y <= 9);
}

// Writes a block one tile wider than the room on each side, so the walls close it off completely.
void buildLRoom(Board& board) {
    for (int x = 4; x <= 12; ++x)
        for (int y = 4; y <= 10; ++y) {
            board.element[tileIndex(x, y)] = inLRoom(x, y) ? EMPTY : NORMAL_WALL;
            board.colour[tileIndex(x, y)] = inLRoom(x, y) ? 0 : 0x0E;
        }
}

TEST(FadeTool, AltXFadesOnlyTheEnclosedRegion) {
    testing_support::TempDir dir;
    writeFades(0xB0);
    Editor e("<Alt+X><Enter>");
    buildLRoom(e.s.board);
    // The cursor has to stand inside the room, as the region is the one enclosing it; no corners
    // are asked for.
    e.s.editor.x = 6;
    e.s.editor.y = 6;
    e.s.editor.colour = 0x19;
    e.run();
    // The range takes in the surrounding walls, so a fade that spilled over them or filled the
    // bounding box would fail.
    for (int x = 4; x <= 12; ++x)
        for (int y = 4; y <= 10; ++y) {
            const bool room = inLRoom(x, y);
            EXPECT_EQ(e.s.board.element[tileIndex(x, y)], room ? WATER : NORMAL_WALL)
                << x << "," << y;
            EXPECT_EQ(e.s.board.colour[tileIndex(x, y)], room ? 0x19 : 0x0E) << x << "," << y;
        }
    EXPECT_EQ(e.s.board.element[tileIndex(20, 20)], EMPTY) << "the rest of the board is apart";
    EXPECT_EQ(e.s.editor.x, 6);
    EXPECT_EQ(e.s.editor.y, 6);
    EXPECT_FALSE(e.s.editor.drawMode);
    // Row 9, column 11 is the far end of the foot, away from the cursor at (6, 6).
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {9, 11}), (Cell{176, 0x19})) << "the whole board is redrawn";
}

TEST(FadeTool, AltXLeftWithEscChangesNothing) {
    testing_support::TempDir dir;
    writeFades(0xB0);
    Editor e("<Alt+X><Up><Esc>");
    buildLRoom(e.s.board);
    e.s.editor.x = 6;
    e.s.editor.y = 6;
    // A full copy taken before run(), since the editor changes its board in place.
    const Board before = e.s.board;
    e.run();
    EXPECT_EQ(e.s.board.element, before.element);
    EXPECT_EQ(e.s.board.colour, before.colour);
}

// The library that ships with the editor, found in the data folders: its first pattern fades
// from Solid wall in the west to walls of the background hue in the east.
TEST(FadeTool, TheInstalledLibraryFadesEastward) {
    testing_support::TempDir dir;
    Editor e(RECTANGLE + "<Enter>");
    e.s.editor.colour = 0x1E;
    e.run();
    // Five shades take two columns each. The last, a blank in the picture, becomes a solid wall in
    // the background hue: the high digit of 0x1E moves down and gives 0x01.
    const struct {
        uint8_t element, colour;
    } columns[] = {{SOLID_WALL, 0x1E},  {SOLID_WALL, 0x1E},     {NORMAL_WALL, 0x1E},
                   {NORMAL_WALL, 0x1E}, {BREAKABLE_WALL, 0x1E}, {BREAKABLE_WALL, 0x1E},
                   {WATER, 0x1E},       {WATER, 0x1E},          {SOLID_WALL, 0x01},
                   {SOLID_WALL, 0x01}};
    for (int c = 0; c < 10; ++c)
        for (int y = 3; y <= 12; ++y) {
            EXPECT_EQ(e.s.board.element[tileIndex(11 + c, y)], columns[c].element) << c << "," << y;
            EXPECT_EQ(e.s.board.colour[tileIndex(11 + c, y)], columns[c].colour) << c << "," << y;
        }
}

// The whole program, as a user runs it: F, two corners, the first installed pattern.
TEST(FadeTool, TheHeadlessEditorFadesARectangle) {
    testing_support::TempDir dir;
    const auto result = testing_support::runHeadless(RECTANGLE + "<Enter>", {"&"});
    ASSERT_EQ(result.status, 3) << result.output;
    const std::string dump = testing_support::readFile("screen.bin");
    // 80 columns by 25 rows, with a character and an attribute byte for each cell.
    ASSERT_EQ(dump.size(), 4000U);
    // Row 7 lies inside the rectangle and column 11 is its left edge, so ten cells show the whole
    // fade. The final two are solid again, told apart by the attribute alone.
    EXPECT_EQ(testing_support::dumpRow(dump, 7, 11, 10),
              "\xDB\xDB\xB2\xB2\xB1\xB1\xB0\xB0\xDB\xDB");
    EXPECT_EQ(testing_support::dumpCell(dump, 7, 11).attr, 0x0F);
    EXPECT_EQ(testing_support::dumpCell(dump, 7, 20).attr, 0x00) << "white's background is black";
}

}  // namespace
