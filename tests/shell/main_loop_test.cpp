/*
 * Runs the editor's main loop on scripted keys and checks the board, the cursor, the chosen
 * pattern and the pages it leaves behind. An Editor starts as a new world with the cursor on the
 * player at (30, 13), so many scripts first step off that tile, which cannot be drawn over. A test
 * changes the session before run, which plays frames until the keys are used up, and compares
 * afterwards. A script may end inside a dialog, which then stays on the screen for the checks. The
 * second group of tests covers the commands that open a picker or ask a question.
 */
#include "shell/main_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/drawing.h"
#include "shell_fixture.h"
#include "support/world_builder.h"

namespace {

using namespace world;
using platform::WORK_PAGE;
using shell_test::Editor;

uint8_t elementAt(const Editor& e, int x, int y) {
    return e.s.board.element[tileIndex(x, y)];
}
uint8_t colourAt(const Editor& e, int x, int y) {
    return e.s.board.colour[tileIndex(x, y)];
}

StatRecord objectRecord(uint8_t p1) {
    return testing_support::statRecord({.p1 = p1});
}

TEST(MainLoop, SpacePlotsAndASecondSpaceErases) {
    // Two steps right from the player lead to (32, 13). The last Left moves the cursor off the
    // plotted tile, so that the visible page shows the wall itself.
    Editor e("<Right><Right><Space><Left>");
    e.run();
    EXPECT_EQ(elementAt(e, 32, 13), SOLID_WALL);
    EXPECT_EQ(colourAt(e, 32, 13), 15);
    EXPECT_EQ(e.s.editor.x, 31);
    EXPECT_EQ(e.m.cell(platform::VISIBLE_PAGE, {13, 30}), (platform::Cell{2, 0x1F}));
    EXPECT_EQ(e.m.cell(platform::VISIBLE_PAGE, {13, 32}), (platform::Cell{219, 0x0F}));

    Editor twice("<Right><Space><Space>");
    twice.run();
    EXPECT_EQ(elementAt(twice, 31, 13), EMPTY);
    EXPECT_EQ(colourAt(twice, 31, 13), 0);
}

TEST(MainLoop, DrawModeKeepsThePatternAndTrailsTheCursor) {
    // Tab switches the mode on over the player, where nothing is drawn, and the two moves draw at
    // 31 and 32. Space on the fresh wall at 32 would erase it in plain editing; with the mode on
    // the wall is there at the end.
    Editor e("<Tab><Right><Right><Space><Tab>");
    e.run();
    EXPECT_FALSE(e.s.editor.drawMode);
    for (int x = 30 + 1; x <= 32; ++x) EXPECT_EQ(elementAt(e, x, 13), SOLID_WALL) << x;
    EXPECT_EQ(elementAt(e, 30, 13), PLAYER) << "the player's tile is never drawn over";
}

TEST(MainLoop, ShiftArrowsPlotBeforeMoving) {
    // The cursor starts at (31, 12). The first shifted arrow plots there and moves to 32, the
    // second plots at 32 and moves to 33, which therefore stays empty.
    Editor e("<Right><Up><Shift+Right><Shift+Right>");
    e.run();
    EXPECT_EQ(elementAt(e, 31, 12), SOLID_WALL);
    EXPECT_EQ(elementAt(e, 32, 12), SOLID_WALL);
    EXPECT_EQ(elementAt(e, 33, 12), EMPTY);
    EXPECT_EQ(e.s.editor.x, 33);
}

TEST(MainLoop, PatternsCycleSkippingSix) {
    // Pattern 6 is stepped over in both directions, and the row wraps between 15 and 0.
    const struct {
        int from;
        char key;
        int to;
    } cases[] = {{5, 'p', 7}, {7, 'P', 5}, {15, 'p', 0}, {0, 'P', 15}, {3, 'p', 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.key == 'p' ? shell::nextPattern(c.from) : shell::previousPattern(c.from), c.to)
            << c.from << c.key;
    }
    Editor e("ppppp");
    e.run();
    EXPECT_EQ(e.s.editor.pattern, 5);
}

TEST(MainLoop, PlottedLinesJoin) {
    // Five p's choose pattern 5, and Up leaves the player's row. The three tiles at columns 30 to
    // 32 join into a left end, a middle and a right end, so plotting a tile must also redraw its
    // neighbours.
    Editor e("ppppp<Up><Space><Right><Space><Right><Space>");
    e.run();
    EXPECT_EQ(e.m.cell(platform::VISIBLE_PAGE, {12, 30}).ch, 198);
    EXPECT_EQ(e.m.cell(platform::VISIBLE_PAGE, {12, 31}).ch, 205);
    // The cursor still stands on this tile, so the character is read from the clean page instead
    // of the visible one.
    EXPECT_EQ(e.m.cell(platform::CLEAN_PAGE, {12, 32}).ch, 181);
}

TEST(MainLoop, DigitsChooseBufferSlots) {
    Editor e("4");
    e.run();
    // Slot n is pattern 6 + n: key 1 gives 7, key 4 gives 10.
    EXPECT_EQ(e.s.editor.pattern, 10);
}

TEST(MainLoop, JumpsClampToTheBoardAndDrawEveryCellInDrawMode) {
    Editor e("<Alt+Right><Alt+Right><Alt+Right><Alt+Down><Alt+Down><Alt+Down>");
    e.run();
    EXPECT_EQ(e.s.editor.x, 60);
    EXPECT_EQ(e.s.editor.y, 25);

    // Up leaves the player's row first. One jump goes ten columns, from 30 to 20, and both ends
    // and all tiles between them must be drawn, not just the landing place.
    Editor drawing("<Up><Tab><Alt+Left><Tab>");
    drawing.run();
    EXPECT_EQ(drawing.s.editor.x, 20);
    for (int x = 20; x <= 30; ++x) EXPECT_EQ(elementAt(drawing, x, 12), SOLID_WALL) << x;
}

TEST(MainLoop, HomeAndEndGoToTheCorners) {
    Editor e("<Home>");
    e.run();
    EXPECT_EQ(e.s.editor.x, 1);
    EXPECT_EQ(e.s.editor.y, 1);
    Editor end("<End>");
    end.run();
    EXPECT_EQ(end.s.editor.x, 60);
    EXPECT_EQ(end.s.editor.y, 25);
}

TEST(MainLoop, DTogglesDefaultColours) {
    Editor e("d");
    e.run();
    EXPECT_FALSE(e.s.editor.defaultColours);
}

TEST(MainLoop, GrabCopiesTheTileAndItsStatIntoTheSlot) {
    // Left and 1 choose the object at (29, 13) and slot 1, and the first g takes it. The second g,
    // two columns on, must replace the whole slot: a stat left from the object would later be
    // plotted with an Empty tile.
    Editor e("<Left>1g<Right><Right>g");
    const int cell = tileIndex(29, 13);
    e.s.board.element[cell] = OBJECT;
    e.s.board.colour[cell] = 0x0B;
    attachStatAt(e.s.board, cell, 29, 13, objectRecord('o'));
    e.run();
    const BufferSlot& slot = e.s.editor.slots[1];
    EXPECT_EQ(slot.element, EMPTY) << "the second grab took the empty tile at (31, 13)";
    EXPECT_FALSE(slot.stat);

    // The same object with a single grab, so that the slot can be seen while it still holds the
    // stat.
    Editor one("<Left>1g");
    one.s.board.element[cell] = OBJECT;
    one.s.board.colour[cell] = 0x0B;
    attachStatAt(one.s.board, cell, 29, 13, objectRecord('o'));
    one.run();
    ASSERT_TRUE(one.s.editor.slots[1].stat);
    EXPECT_EQ(one.s.editor.slots[1].element, OBJECT);
    EXPECT_EQ(statByte(*one.s.editor.slots[1].stat, world::statfield::P1), 'o');
}

TEST(MainLoop, PlottingASlotCopiesItsStatToTheTile) {
    // Plots the slot twice, at (28, 13) and (28, 14).
    Editor e("1<Left><Left><Space><Down><Space>");
    e.s.editor.slots[1] = {OBJECT, 0x0B, objectRecord('o')};
    e.run();
    // The player and one stat for each of the two plotted objects.
    EXPECT_EQ(e.s.board.statCount, 3);
    const int slot = e.s.board.statIndex[tileIndex(28, 14)];
    ASSERT_NE(slot, 0);
    // The copy gets the position of its own tile; the record in the slot was made without one.
    EXPECT_EQ(statByte(*e.s.board.stats[slot], world::statfield::X), 28);
    EXPECT_EQ(statByte(*e.s.board.stats[slot], world::statfield::Y), 14);
    EXPECT_EQ(e.m.cell(platform::CLEAN_PAGE, {14, 28}).ch, 'o');
}

TEST(MainLoop, ASlotWithAStatIsRefusedOnAFullBoardButWallsStillPlot) {
    // A board read without its player is full at 150 stats: slot 1 stays for the player.
    for (const bool withPlayer : {true, false}) {
        // Home goes to (1, 1), where Space tries the slot and is refused. Six P's lead from
        // pattern 7 over 5, 4, 3, 2 and 1 to 0, the solid wall, which needs no stat and is plotted
        // at (2, 1).
        Editor e("1<Home><Space>PPPPPP<Right><Space>");
        e.s.editor.slots[1] = {OBJECT, 0x0B, objectRecord('o')};
        if (!withPlayer) e.s.board = world::Board{};
        const int full = withPlayer ? MAX_STATS : MAX_STATS - 1;
        for (int cell = 200; e.s.board.statCount < full; ++cell)
            attachStatAt(e.s.board, cell, 1, 5, objectRecord(0));
        e.run();
        EXPECT_EQ(elementAt(e, 1, 1), EMPTY) << withPlayer;
        EXPECT_EQ(elementAt(e, 2, 1), SOLID_WALL) << withPlayer;
        EXPECT_EQ(e.s.board.statCount, full) << withPlayer;
    }
}

TEST(MainLoop, EnterGrabsWhenTheOptionIsOn) {
    Editor e("1<Left><Enter>");
    e.s.board.element[tileIndex(29, 13)] = BREAKABLE_WALL;
    e.s.board.colour[tileIndex(29, 13)] = 0x0A;
    e.run();
    EXPECT_EQ(e.s.editor.slots[1].element, BREAKABLE_WALL);
    EXPECT_EQ(e.s.editor.slots[1].colour, 0x0A);

    Editor off("1<Left><Enter>");
    // With the option off Enter must leave the slot as it was, still Empty.
    off.s.editor.settings.enterGrabs = false;
    off.s.board.element[tileIndex(29, 13)] = BREAKABLE_WALL;
    off.run();
    EXPECT_EQ(off.s.editor.slots[1].element, EMPTY);
}

TEST(MainLoop, ReplaceAllPlotsOnEveryEqualTileAndKeepsTheCursor) {
    Editor e("<Ctrl+C>");
    e.s.editor.x = 60;
    e.s.editor.y = 7;
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        // The player's tile keeps its element, because its stat refers to it.
        if (e.s.board.element[cell] == PLAYER) continue;
        // Odd cells are water and even ones empty, so about half the board equals the tile under
        // the cursor, whichever of the two kinds that is.
        e.s.board.element[cell] = cell % 2 ? WATER : EMPTY;
        e.s.board.colour[cell] = cell % 2 ? 0x19 : 0;
    }
    // Must be read before the run, which replaces this very tile.
    const uint8_t targetElement = elementAt(e, 60, 7);
    e.run();
    EXPECT_EQ(e.s.editor.x, 60);
    EXPECT_EQ(e.s.editor.y, 7);
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        if (e.s.board.statIndex[cell] == PLAYER_SLOT) continue;
        // Works out from the cell's number what stood there before the run, since the board no
        // longer tells.
        const bool wasTarget = (cell % 2 ? WATER : EMPTY) == targetElement;
        EXPECT_EQ(e.s.board.element[cell], wasTarget ? SOLID_WALL : (cell % 2 ? WATER : EMPTY))
            << cell;
    }
    EXPECT_EQ(elementAt(e, 30, 13), PLAYER);
}

TEST(MainLoop, ReplaceAllOnThePlayerDoesNothing) {
    // The cursor starts on the player, so the player is the tile to be replaced.
    Editor e("<Ctrl+C>");
    e.run();
    EXPECT_EQ(elementAt(e, 1, 1), EMPTY);
}

TEST(MainLoop, ColourCleanUp) {
    Editor e("m");
    // The wall in 0x1E loses its background and becomes 0x0E, while 0x9E, with its top bit set, is
    // left alone. The Empty tile's 0x4F becomes 0, and water keeps its background.
    e.s.board.element[1] = SOLID_WALL;
    e.s.board.colour[1] = 0x1E;
    e.s.board.element[2] = SOLID_WALL;
    e.s.board.colour[2] = 0x9E;
    e.s.board.element[3] = EMPTY;
    e.s.board.colour[3] = 0x4F;
    e.s.board.element[4] = WATER;
    e.s.board.colour[4] = 0x1E;
    e.run();
    EXPECT_EQ(e.s.board.colour[1], 0x0E);
    EXPECT_EQ(e.s.board.colour[2], 0x9E);
    EXPECT_EQ(e.s.board.colour[3], 0);
    EXPECT_EQ(e.s.board.colour[4], 0x1E);
}

TEST(MainLoop, MarkersShowExclamationMarksUntilAKey) {
    Editor fake("<F9>");
    fake.s.board.element[tileIndex(5, 5)] = FAKE_WALL;
    fake.s.board.colour[tileIndex(5, 5)] = 0x0E;
    fake.run();  // the script ends while the marks are shown
    EXPECT_EQ(fake.m.cell(platform::VISIBLE_PAGE, {5, 5}), (platform::Cell{'!', 0x0E}));
    EXPECT_EQ(fake.m.cell(platform::VISIBLE_PAGE, {13, 30}).ch, 2) << "no stat marks for F9";

    // F10 marks the tiles that have a stat, the player among them, in contrast to F9 above.
    Editor stats("<F10>");
    const int hidden = tileIndex(8, 8);  // an Empty tile with a stat is drawn black
    stats.s.board.colour[hidden] = 0x4F;
    attachStatAt(stats.s.board, hidden, 8, 8, objectRecord(0));
    stats.run();
    EXPECT_EQ(stats.m.cell(platform::VISIBLE_PAGE, {13, 30}), (platform::Cell{'!', 0x1F}));
    EXPECT_EQ(stats.m.cell(platform::VISIBLE_PAGE, {8, 8}), (platform::Cell{'!', 0x4F}))
        << "marked in the tile's own colour byte";

    Editor after("<F9>x");
    after.s.board.element[tileIndex(5, 5)] = FAKE_WALL;
    after.s.board.colour[tileIndex(5, 5)] = 0x0E;
    after.run();
    EXPECT_EQ(after.m.cell(platform::VISIBLE_PAGE, {5, 5}).ch, 178) << "a key ends the view";
}

TEST(MainLoop, WorldNameFollowsTheFileNameWhileTheOptionIsOn) {
    Editor e("x");
    // The loop takes the world name from the file name without its extension, TOWN.ZZT giving
    // TOWN. With the option off, the new world's UNTITLED must survive.
    e.s.world.fileName = "TOWN.ZZT";
    e.run();
    EXPECT_EQ(e.s.world.name, "TOWN");
    Editor off("x");
    off.s.editor.settings.worldNameIsFilename = false;
    off.s.world.fileName = "TOWN.ZZT";
    off.run();
    EXPECT_EQ(off.s.world.name, "UNTITLED");
}

}  // namespace

namespace {

TEST(MainLoopDialogs, CPicksTheCurrentColourAndRecoloursASlot) {
    // No slot is chosen here, so C sets the current colour, and End goes to the last one, 0xFF.
    // After key 1 the same command changes the colour of slot 1 instead.
    Editor e("C<End><Enter>");
    e.run();
    EXPECT_EQ(e.s.editor.colour, 0xFF);

    Editor slot("1C<Home><Enter>");
    slot.s.editor.slots[1] = {SOLID_WALL, 0x0E, std::nullopt};
    slot.run();
    EXPECT_EQ(slot.s.editor.slots[1].colour, 0x00);

    Editor text("1C<Home><Enter>");
    // Element 60 is a text tile. Were it treated like the wall above, Home and Enter would put 0
    // over its character.
    text.s.editor.slots[1] = {60, 'A', std::nullopt};
    text.run();
    EXPECT_EQ(text.s.editor.slots[1].colour, 'A') << "a text slot's colour byte is its character";
}

TEST(MainLoopDialogs, EnterOnATextTilePicksItsCharacter) {
    Editor e("<Left><Enter>z");
    e.s.board.element[tileIndex(29, 13)] = 60;
    e.s.board.colour[tileIndex(29, 13)] = 'A';
    // With grabbing on, Enter would copy the tile into a slot instead of opening the picker.
    e.s.editor.settings.enterGrabs = false;
    e.run();
    // The picker was still open when the script ended after typing z, which selects 'z';
    // nothing is stored until Enter.
    EXPECT_EQ(e.s.board.colour[tileIndex(29, 13)], 'A');
    Editor done("<Left><Enter>z<Enter>");
    done.s.board.element[tileIndex(29, 13)] = 60;
    done.s.board.colour[tileIndex(29, 13)] = 'A';
    done.run();
    EXPECT_EQ(done.s.board.colour[tileIndex(29, 13)], 'z');
}

TEST(MainLoopDialogs, QuitAsksFirst) {
    for (const char* keys : {"q", "Q", "<Esc>"}) {
        Editor e(keys);
        e.run();
        EXPECT_THAT(shell_test::screenText(e.m, 13), testing::HasSubstr("Are you sure? (Y/N)"))
            << keys;
    }
    // The question takes the n, so that it does not reach the loop as the new world command, and
    // Right is then handled as an ordinary move.
    Editor no("qn<Right>");
    no.run();
    EXPECT_EQ(no.s.editor.x, 31) << "N goes back to editing";
    Editor yes("qy");
    shell::LoopState loop{tools::RandomSource(1)};
    // A single frame is enough for both keys, because the question reads the y itself while the
    // command for q is still running.
    EXPECT_FALSE(shell::runFrame(yes.m, yes.s, loop)) << "Y ends the loop in the frame of Q";
}

TEST(MainLoopDialogs, NewWorldAndClearBoardAfterYes) {
    // The wall plotted first shows whether the board was cleared. Clearing also resets the board's
    // title to "Board 0", whereas a new world calls it "Title screen".
    Editor z("<Right><Space>zy");
    z.s.world.boards[0].title = "Kept?";
    z.run();
    EXPECT_EQ(z.s.board.element[tileIndex(31, 13)], EMPTY);
    EXPECT_EQ(z.s.world.boards[0].title, "Board 0");

    Editor n("<Right><Space>ny");
    n.s.world.name = "OLD";
    n.run();
    EXPECT_EQ(n.s.board.element[tileIndex(31, 13)], EMPTY);
    EXPECT_EQ(n.s.world.boards[0].title, "Title screen");

    Editor refused("<Right><Space>zn");
    refused.run();
    EXPECT_EQ(refused.s.board.element[tileIndex(31, 13)], SOLID_WALL);
}

TEST(MainLoopDialogs, InfoScreenShowsTheCounts) {
    Editor e("i");
    e.run();
    EXPECT_THAT(shell_test::screenText(e.m, 15), testing::HasSubstr("Objects: 1/151"));
    EXPECT_THAT(shell_test::screenText(e.m, 17), testing::HasSubstr("Cursor position: (30, 13)"));
}

}  // namespace
