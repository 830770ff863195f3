/*
 * Checks the characters and attributes that drawing the board, the buffer slots and the cursor
 * leaves in the page cells. Each test writes tiles, stats, slots or settings straight into an
 * Editor's session, calls a draw function and reads cells back from the work page, in some cases
 * from the clean page too. Tiles are addressed x first and cells row first, so a tile (x, y) is
 * read at {y, x}.
 */
#include "board_view/renderer.h"

#include <gtest/gtest.h>

#include "platform/display_state.h"
#include "support/editor_fixture.h"
#include "support/world_builder.h"

namespace {

using namespace world;
using platform::Cell;
using platform::WORK_PAGE;
using testing_support::Editor;

// Sets the tile alone: a test that needs a stat on it attaches one afterwards.
void put(Session& s, int x, int y, uint8_t element, uint8_t colour) {
    s.board.element[tileIndex(x, y)] = element;
    s.board.colour[tileIndex(x, y)] = colour;
}

StatRecord stepRecord(int dx, int dy, uint8_t p1 = 0) {
    return testing_support::statRecord(
        {.xStep = static_cast<int16_t>(dx), .yStep = static_cast<int16_t>(dy), .p1 = p1});
}

// Redraws the whole board on each call, so a changed setting shows in the next cell read.
Cell drawn(Editor& e, int x, int y) {
    board_view::drawRegion(e.m, e.s, 1, 1, BOARD_HEIGHT, BOARD_WIDTH);
    return e.m.cell(WORK_PAGE, {y, x});
}

TEST(Renderer, DirectionalElementsShowTheirStep) {
    // A step other than one cell along an axis shows '?': (1, 1) for the transporter, (2, 0) for
    // the pusher. Without a stat the two differ: the transporter shows '?', the pusher 30, as if
    // it faced north.
    const struct {
        uint8_t element;
        int dx, dy;
        bool withStat;
        uint8_t ch;
    } cases[] = {
        {TRANSPORTER, 0, -1, true, '^'}, {TRANSPORTER, 0, 1, true, 'v'},
        {TRANSPORTER, -1, 0, true, '<'}, {TRANSPORTER, 1, 0, true, '>'},
        {TRANSPORTER, 1, 1, true, '?'},  {TRANSPORTER, 0, 0, false, '?'},
        {PUSHER, 0, -1, true, 30},       {PUSHER, 0, 1, true, 31},
        {PUSHER, -1, 0, true, 17},       {PUSHER, 1, 0, true, 16},
        {PUSHER, 2, 0, true, '?'},       {PUSHER, 0, 0, false, 30},
    };
    for (const auto& c : cases) {
        Editor e("");
        put(e.s, 10, 5, c.element, 0x0E);
        if (c.withStat) attachStatAt(e.s.board, tileIndex(10, 5), 10, 5, stepRecord(c.dx, c.dy));
        EXPECT_EQ(drawn(e, 10, 5), (Cell{c.ch, 0x0E}))
            << int(c.element) << " step " << c.dx << "," << c.dy;
    }
}

TEST(Renderer, ObjectsShowTheirP1OrCharacterZero) {
    Editor e("");
    put(e.s, 3, 3, OBJECT, 0x0B);
    // This object gets no stat, so there is no P1 to show and character 0 is expected.
    put(e.s, 4, 3, OBJECT, 0x0C);
    attachStatAt(e.s.board, tileIndex(3, 3), 3, 3, stepRecord(0, 0, 1));
    EXPECT_EQ(drawn(e, 3, 3), (Cell{1, 0x0B}));
    EXPECT_EQ(drawn(e, 4, 3), (Cell{0, 0x0C}));
}

TEST(Renderer, LinesJoinNeighboursAndBorders) {
    // The character follows from which of the four sides hold a line or the board's edge. {1, 1}
    // joins above and left and gives 188; {20, 25} with a line above it joins the bottom edge too
    // and gives 186, the same as lines above and below.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> lines;  // the first is the one checked
        uint8_t ch;
    } cases[] = {
        {"alone in the middle", {{30, 10}}, 249},
        {"top-left corner joins both borders", {{1, 1}}, 188},
        {"left and right", {{30, 10}, {29, 10}, {31, 10}}, 205},
        {"above and below", {{30, 10}, {30, 9}, {30, 11}}, 186},
        {"all four", {{30, 10}, {29, 10}, {31, 10}, {30, 9}, {30, 11}}, 206},
        {"right border", {{60, 10}}, 198},
        {"bottom border with a line above", {{20, 25}, {20, 24}}, 186},
        {"right and below", {{30, 10}, {31, 10}, {30, 11}}, 201},
    };
    for (const auto& c : cases) {
        Editor e("");
        for (const auto& [x, y] : c.lines) put(e.s, x, y, LINE, 0x0F);
        EXPECT_EQ(drawn(e, c.lines[0].first, c.lines[0].second).ch, c.ch) << c.name;
    }
}

TEST(Renderer, TextShowsItsCharacterOnItsBackground) {
    Editor e("");
    // A text tile keeps its character in the colour byte, here 65 for 'A', and its element picks
    // the background: 47 gives 1 and 60, thirteen further on, gives 14 (0xE). 53 stands out of
    // that count, with a black background.
    put(e.s, 5, 5, 60, 65);
    put(e.s, 6, 5, 53, 65);
    put(e.s, 7, 5, 47, 65);
    EXPECT_EQ(drawn(e, 5, 5), (Cell{'A', 0xEF}));
    EXPECT_EQ(drawn(e, 6, 5), (Cell{'A', 0x0F}));
    EXPECT_EQ(drawn(e, 7, 5), (Cell{'A', 0x1F}));
}

TEST(Renderer, EmptyAndInvisibleFollowTheSettings) {
    Editor e("");
    put(e.s, 5, 5, EMPTY, 0x1F);
    put(e.s, 6, 5, INVISIBLE_WALL, 0x0A);
    // With a char for empty of 0 the tile's own colour 0x1F is dropped as well; below, a char of
    // 250 brings it back.
    EXPECT_EQ(drawn(e, 5, 5), (Cell{0, 0})) << "char for empty 0 draws black";
    EXPECT_EQ(drawn(e, 6, 5), (Cell{176, 0x0A}));
    e.s.editor.settings.charForEmpty = 250;
    e.s.editor.settings.charForInvisible = 219;
    EXPECT_EQ(drawn(e, 5, 5), (Cell{250, 0x1F}));
    EXPECT_EQ(drawn(e, 6, 5), (Cell{219, 0x0A}));
}

TEST(Renderer, PlainElementsUseTheTableAndTheirColour) {
    Editor e("");
    put(e.s, 8, 8, 44, 0x0D);
    put(e.s, 9, 8, 99, 0x0D);
    EXPECT_EQ(drawn(e, 8, 8), (Cell{233, 0x0D}));
    EXPECT_EQ(drawn(e, 9, 8), (Cell{'X', 0x0D}));
    EXPECT_EQ(drawn(e, 30, 13), (Cell{2, 0x1F})) << "the new world's player";
}

TEST(Renderer, BufferSlotRowShowsLinesAsBlinkWalls) {
    Editor e("");
    // Slot n is drawn at column 68 + n of row 24: slot 1 at 69, slot 9 at 77.
    e.s.editor.slots[1] = {LINE, 0x0E, std::nullopt};
    e.s.editor.slots[2] = {OBJECT, 0x0B, stepRecord(0, 0, 'o')};
    e.s.editor.slots[9] = {SOLID_WALL, 0x0C, std::nullopt};
    // This cell differs from the clean page, so it would be lost if drawing the slots first copied
    // that page back, as drawing a region does.
    e.m.cell(WORK_PAGE, {2, 63}) = {'Q', 0x1F};  // the sidebar as just drawn, not yet clean
    board_view::drawBufferSlots(e.m, e.s);
    EXPECT_EQ(e.m.cell(WORK_PAGE, {2, 63}), (Cell{'Q', 0x1F}))
        << "drawn over the work page as it is";
    // 206 is the character of a line joined on all four sides; a slot has no neighbours to join.
    EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 69}), (Cell{206, 0x0E}));
    EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 70}), (Cell{'o', 0x0B}));
    EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 71}), (Cell{0, 0})) << "an empty slot";
    EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 77}), (Cell{219, 0x0C}));
    EXPECT_EQ(e.m.cell(platform::CLEAN_PAGE, {24, 77}), (Cell{219, 0x0C}));
}

TEST(Renderer, RegionRedrawRestoresTheCleanPageAndClamps) {
    Editor e("");
    e.m.cell(WORK_PAGE, {20, 70}) = {'!', 0x4F};  // a dialog remnant outside the region
    put(e.s, 1, 1, SOLID_WALL, 0x0C);
    // The remnant at row 20 goes although the region ends at row 2, because the whole clean page
    // is copied back before the region is drawn.
    board_view::drawRegion(e.m, e.s, 0, 0, 2, 2);  // top-left, clamped from 0
    EXPECT_EQ(e.m.cell(WORK_PAGE, {20, 70}).ch, ' ');
    EXPECT_EQ(e.m.cell(WORK_PAGE, {1, 1}), (Cell{219, 0x0C}));
    EXPECT_EQ(e.m.cell(platform::CLEAN_PAGE, {1, 1}), (Cell{219, 0x0C}));
}

TEST(Cursor, BlinksEveryQuarterSecondAndPicksAContrastingAttribute) {
    // A full block in 0x07 gets 0x70, as 0x07 would leave the cell unchanged; with the blink bit
    // set (0x87) 0x07 does change it.
    const struct {
        Cell under;
        uint8_t highlight;
    } cases[] = {{{' ', 0x70}, 0x07}, {{219, 0x0C}, 0x07}, {{219, 0x07}, 0x70},
                 {{219, 0x8F}, 0x07}, {{'a', 0x1F}, 0x70}, {{219, 0x87}, 0x07}};
    for (const auto& c : cases) {
        Editor e("");
        e.m.cell(WORK_PAGE, {13, 30}) = c.under;
        board_view::drawCursor(e.m, e.s);  // clock 36000.0: the on phase
        EXPECT_EQ(e.m.cell(WORK_PAGE, {13, 30}), (Cell{c.under.ch, c.highlight}))
            << int(c.under.ch) << "/" << int(c.under.attr);
    }
    // idle() moves the headless clock on, so the loop takes it from 36000.0 to the start of the
    // off phase at 36000.25.
    Editor off("<Wait:250>");
    while (off.m.clock() < 36000.25) off.m.idle();
    off.m.cell(WORK_PAGE, {13, 30}) = {'a', 0x1F};
    board_view::drawCursor(off.m, off.s);
    EXPECT_EQ(off.m.cell(WORK_PAGE, {13, 30}).attr, 0x1F) << "the off quarter second";
}

// The editor's cursor and the window's blinking characters keep one clock: at every moment
// the cursor is drawn exactly while blinking characters show, so a screen holding both turns
// once per phase. The headless clock's 10 ms steps land on and around every turn.
TEST(Renderer, CursorBlinksInStepWithBlinkingCharacters) {
    Editor e("<Wait:1000>");
    platform::Page page{};
    // 0x8F has the blink bit set, so this character is the one displayAt shows or hides by the
    // time.
    page[0] = Cell{'*', 0x8F};
    int drawnPhases = 0;
    while (e.m.clock() < 36001.0) {
        // Put back on each turn, since the highlight of the last drawn cursor would otherwise
        // still be there in the off phase and count as drawn.
        e.m.cell(WORK_PAGE, {13, 30}) = {'a', 0x1F};
        board_view::drawCursor(e.m, e.s);
        const bool cursorDrawn = e.m.cell(WORK_PAGE, {13, 30}).attr != 0x1F;
        const double now = e.m.clock();
        EXPECT_EQ(cursorDrawn, !platform::displayAt(page, {}, 0, now).blinkHidden) << now;
        drawnPhases += cursorDrawn;
        e.m.idle();
    }
    // Rules out a run in which both stay hidden throughout, which the comparison alone would pass.
    EXPECT_GT(drawnPhases, 0);
}

}  // namespace
