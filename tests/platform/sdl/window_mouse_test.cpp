// The mouse in the built editor's window on a private Xvfb server: clicks and drags made with
// xdotool at the window's first size (2x), at 3x after the window is made larger, and in the
// 4:3 picture, each found on the cell under the pointer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "editor_window_fixture.h"

namespace {

using namespace sdl_testing;

constexpr uint8_t WHITE_ON_BLACK = 0x0F;
constexpr int SOLID = 219;

class WindowMouseTest : public EditorWindowFixture {
protected:
    void SetUp() override {
        EditorWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the player, white on blue";
    }

    // The window pixel at the middle of a cell, for a picture at (x, y) of cells w x h pixels.
    struct Layout {
        int x = 0;
        int y = 0;
        double cellWidth = 16;
        double cellHeight = 28;
    };
    std::string pointAt(const Layout& layout, int col, int row) {
        return std::to_string(static_cast<int>(layout.x + (col - 0.5) * layout.cellWidth)) + " " +
               std::to_string(static_cast<int>(layout.y + (row - 0.5) * layout.cellHeight));
    }
    void moveTo(const Layout& layout, int col, int row) {
        xdotool("mousemove --window " + window_ + " --sync " + pointAt(layout, col, row));
    }
    void click(const Layout& layout, int col, int row) {
        moveTo(layout, col, row);
        xdotool("click 1");
    }
    void drag(const Layout& layout, int fromCol, int toCol, int row) {
        moveTo(layout, fromCol, row);
        xdotool("mousedown 1");
        moveTo(layout, toCol, row);
        xdotool("mouseup 1");
    }

    // A click on a cell, then Space plots a wall where it put the cursor; and a drag along a
    // row plots every cell of it.
    void clickPlotsAndDragDraws(const Layout& layout) {
        click(layout, 40, 5);
        type("space");
        EXPECT_EQ(waitForCell(5, 40, SOLID, WHITE_ON_BLACK), "") << "the click's cell";
        drag(layout, 10, 20, 20);
        for (int col = 10; col <= 20; ++col)
            EXPECT_EQ(waitForCell(20, col, SOLID, WHITE_ON_BLACK), "") << "the drag's row";
    }
};

TEST_F(WindowMouseTest, AtTwiceTheSize) {
    clickPlotsAndDragDraws(Layout{});
}

TEST_F(WindowMouseTest, AtThreeTimesTheSizeInALargerWindow) {
    // 1920 x 1080 holds the picture at 3x, 1050 lines high, centred: 15 lines above it.
    xdotool("windowsize --sync " + window_ + " 1920 1080");
    picture_ = Picture{0, 15, 3};
    ASSERT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the player at 3x";
    clickPlotsAndDragDraws(Layout{0, 15, 24, 42});
}

TEST_F(WindowMouseTest, InTheFourByThreePicture) {
    // F11: 350 lines stretched to 960 at 2x, each row 38.4 pixels high. The walls are looked
    // at once the picture is back to 350 lines.
    type("F11");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Layout stretched{0, 0, 16, 960.0 / 25};
    click(stretched, 40, 5);
    type("space");
    drag(stretched, 10, 20, 20);
    type("F11");
    EXPECT_EQ(waitForCell(5, 40, SOLID, WHITE_ON_BLACK), "");
    for (int col = 10; col <= 20; ++col)
        EXPECT_EQ(waitForCell(20, col, SOLID, WHITE_ON_BLACK), "") << col;
}

}  // namespace
