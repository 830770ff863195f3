// The mouse in the main loop: a click moves the cursor, a drag plots a joined line as one undo
// step, a right click grabs, the wheel goes through the patterns and a click on the sidebar
// chooses a pattern or presses a command's key.
#include "shell/board_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "loop_fixture.h"
#include "support/headless_fixture.h"

namespace {

using namespace world;
using platform::VISIBLE_PAGE;
using shell_test::LoopedEditor;
using testing_support::rowText;

bool isWall(const Session& s, int x, int y) {
    return s.board.element[tileIndex(x, y)] == SOLID_WALL;
}

int wallCount(const Session& s) {
    int count = 0;
    for (int y = 1; y <= BOARD_HEIGHT; ++y)
        for (int x = 1; x <= BOARD_WIDTH; ++x) count += isWall(s, x, y);
    return count;
}

// Two walls touch when they share a side or a corner.
bool touches(std::pair<int, int> a, std::pair<int, int> b) {
    return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
}

std::string status(const LoopedEditor& e) {
    return rowText(e.m, VISIBLE_PAGE, 3, 62, 19);
}

TEST(BoardMouse, AClickMovesTheCursorAndPlotsNothing) {
    LoopedEditor e("<Click:10,5>");
    e.runLoop();
    EXPECT_EQ(e.s.editor.x, 10);
    EXPECT_EQ(e.s.editor.y, 5);
    EXPECT_EQ(wallCount(e.s), 0);
}

TEST(BoardMouse, ADragPlotsEveryCellItPassesJoinedByALine) {
    // Three events far apart: every cell between them is plotted, each next to the one before.
    LoopedEditor e("<Drag:10,5,30,9,32,20>");
    e.runLoop();
    std::vector<std::pair<int, int>> line;
    int x = 10;
    int y = 5;
    line.push_back({x, y});
    for (const auto& [toX, toY] : {std::pair{30, 9}, std::pair{32, 20}}) {
        while (x != toX || y != toY) {
            // The walls are found along the way: each step goes to a touching wall nearer the end.
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if ((dx || dy) && isWall(e.s, nx, ny) &&
                        std::abs(toX - nx) + std::abs(toY - ny) <
                            std::abs(toX - x) + std::abs(toY - y)) {
                        x = nx;
                        y = ny;
                        found = true;
                    }
                }
            ASSERT_TRUE(found) << "a gap after " << x << ", " << y;
            line.push_back({x, y});
        }
    }
    EXPECT_EQ(static_cast<int>(line.size()), 1 + 20 + 11) << "one cell per column, then per row";
    EXPECT_EQ(wallCount(e.s), static_cast<int>(line.size())) << "nothing beside the line";
    EXPECT_EQ(e.s.editor.x, 32) << "the cursor goes along";
    EXPECT_EQ(e.s.editor.y, 20);
    EXPECT_TRUE(touches(line[0], line[1]));
}

TEST(BoardMouse, ADragIsOneUndoStepOfItsOwn) {
    // A plot before the drag and one after it: undone one by one, the drag goes whole.
    const char* const keys = "<Up><Space><Drag:10,5,20,5,20,10><Click:40,20><Space>";
    LoopedEditor once((std::string(keys) + "<Ctrl+Z>").c_str());
    once.runLoop();
    EXPECT_EQ(wallCount(once.s), 1 + 11 + 5) << "only the last plot undone";
    LoopedEditor twice((std::string(keys) + "<Ctrl+Z><Ctrl+Z>").c_str());
    twice.runLoop();
    EXPECT_EQ(wallCount(twice.s), 1) << "the drag undone whole, the first plot kept";
    EXPECT_TRUE(isWall(twice.s, 30, 12));
    EXPECT_EQ(status(twice), "Undo: Draw         ");
}

TEST(BoardMouse, ADragHeldToTheBoardNeverPlotsThePlayerOrTheSidebar) {
    // From the left of the player across it and on over the sidebar to the screen's edge.
    LoopedEditor e("<Drag:25,13,80,13>");
    e.runLoop();
    EXPECT_EQ(e.s.board.element[tileIndex(30, 13)], PLAYER);
    EXPECT_EQ(wallCount(e.s), 60 - 25);  // 25..60 but the player's cell
    EXPECT_EQ(e.s.editor.x, 60);
}

TEST(BoardMouse, ADragOfAnotherButtonOrWithoutAPressOnTheBoardPlotsNothing) {
    for (const char* keys : {"<RightDrag:10,5,20,5>", "<Drag:70,5,20,5>"}) {
        LoopedEditor e(keys);
        e.runLoop();
        EXPECT_EQ(wallCount(e.s), 0) << keys;
    }
}

TEST(BoardMouse, ARightClickGrabsTheTileIntoTheBufferSlot) {
    LoopedEditor e("<Click:12,4><Space>1<RightClick:12,4>");
    e.runLoop();
    EXPECT_EQ(e.s.editor.slots[1].element, SOLID_WALL);
    EXPECT_EQ(e.s.editor.slots[1].colour, 0x0F);
    EXPECT_EQ(e.s.editor.x, 12);
}

TEST(BoardMouse, TheWheelGoesThroughThePatternsAsPAndShiftPDo) {
    const std::pair<const char*, int> cases[] = {
        {"<Wheel:Down>", 1},
        {"<Wheel:Up>", 15},
        {"<Wheel:Down><Wheel:Down><Wheel:Down><Wheel:Down><Wheel:Down><Wheel:Down>", 7},
    };
    for (const auto& [keys, pattern] : cases) {
        LoopedEditor e(keys);
        e.runLoop();
        EXPECT_EQ(e.s.editor.pattern, pattern) << keys;
    }
}

TEST(BoardMouse, AClickOnTheSidebarChoosesAPatternOrPressesTheLegendsKey) {
    const std::pair<const char*, int> patterns[] = {
        {"<Click:62,24>", 0}, {"<Click:65,24>", 3},  {"<Click:67,23>", 5},
        {"<Click:70,24>", 8}, {"<Click:77,24>", 15}, {"<Click:68,24>", 1},  // no pattern 6
        {"<Click:65,22>", 1},
    };
    for (const auto& [keys, pattern] : patterns) {
        LoopedEditor e(std::string("<Wheel:Down>") + keys);  // from pattern 1
        e.runLoop();
        EXPECT_EQ(e.s.editor.pattern, pattern) << keys;
    }
    LoopedEditor draw("<Click:70,14>");
    draw.runLoop();
    EXPECT_TRUE(draw.s.editor.drawMode) << "Tab's legend";
    LoopedEditor colours("<Click:79,24>");
    colours.runLoop();
    EXPECT_FALSE(colours.s.editor.defaultColours) << "the D";
    LoopedEditor past("<Click:80,14>");
    past.runLoop();
    EXPECT_FALSE(past.s.editor.drawMode) << "past the legend's label";
}

TEST(BoardMouse, AClickOnTheColourOpensTheColourPicker) {
    LoopedEditor e("<Click:66,15>");
    e.runLoop();
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 8, 24, 15), "Select a color:");
}

TEST(BoardMouse, ADoubleClickEditsTheTileAsEnterDoes) {
    LoopedEditor e("<DoubleClick:31,13>");
    e.s.board.element[tileIndex(31, 13)] = WHITE_ON_BLACK_TEXT;
    e.s.board.colour[tileIndex(31, 13)] = 'A';
    e.runLoop();
    EXPECT_EQ(e.s.editor.x, 31);
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 8, 14, 19), "Select a character:");
}

TEST(BoardMouse, AShiftDragSelectsABlockThatTheKeysOrItsLegendsThenCopyCutOrClear) {
    struct Case {
        const char* keys;
        bool copied;
        int wallsLeft;
    };
    // Walls on the five columns 10..14 of rows 5..7, plotted by a drag each.
    const std::string walls = "<Drag:10,5,14,5><Drag:10,6,14,6><Drag:10,7,14,7>";
    const Case cases[] = {
        {"<Shift+Drag:11,5,13,9>c", true, 15},                    // C copies
        {"<Shift+Drag:11,5,13,9><Click:63,10>", true, 15},        // so does its legend
        {"<Shift+Drag:11,5,13,9><Click:62,11>", true, 6},         // X cuts: 3 x 3 walls go
        {"<Shift+Drag:11,5,13,9><Click:64,12>", false, 6},        // Del clears
        {"<Shift+Drag:11,5,13,9><Click:30,20>", false, 15},       // a plain click leaves
        {"<Shift+Drag:11,5,13,9><Shift+Click:14,6>c", true, 15},  // Shift+click moves the corner
    };
    for (const Case& c : cases) {
        LoopedEditor e(walls + c.keys);
        e.runLoop();
        EXPECT_EQ(!e.loop.clipboard.empty(), c.copied) << c.keys;
        EXPECT_EQ(wallCount(e.s), c.wallsLeft) << c.keys;
        if (!c.copied) continue;
        const bool moved = std::string(c.keys).find("Shift+Click") != std::string::npos;
        EXPECT_EQ(e.loop.clipboard.width, moved ? 4 : 3) << c.keys;
        EXPECT_EQ(e.loop.clipboard.height, moved ? 2 : 5) << c.keys;
    }
}

TEST(BoardMouse, TheRestOfAClickThatClosedADialogDoesNothingOnTheBoard) {
    // The colour picker, then a double click on its cell (column 20, row 12: foreground 5 on
    // green): the first press chooses and closes it; the release and the second press, over the
    // board now, neither move the cursor nor edit the tile there (as a double click would).
    LoopedEditor e("<Click:66,15><DoubleClick:20,12>");
    e.runLoop();
    EXPECT_EQ(e.s.editor.colour, 0x25);
    EXPECT_EQ(e.s.editor.x, 30);
    EXPECT_NE(rowText(e.m, VISIBLE_PAGE, 5, 27, 6), "Player") << "no stat editor opened";
}

TEST(BoardMouse, WithTheMouseOffItsEventsDoNothing) {
    LoopedEditor e("<Drag:10,5,20,5><Wheel:Down>x");
    e.m.setMouseEnabled(false);
    e.runLoop();
    EXPECT_EQ(wallCount(e.s), 0);
    EXPECT_EQ(e.s.editor.pattern, 0);
    EXPECT_EQ(e.s.editor.x, 30);
}

}  // namespace
