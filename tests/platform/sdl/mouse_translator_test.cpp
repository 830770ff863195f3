// SDL mouse events to the editor's mouse events, fed as the window system sends them.
#include "platform/sdl/mouse_translator.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "../mouse_description.h"

namespace {

using mouse_description::describeMouse;
using platform::CellMapping;

// The picture at 2x in a 1280 x 700 window: a cell is 16 x 28 window pixels.
const CellMapping TWICE{{0, 0, 1280, 700}};

// The window pixel in the middle of a cell.
int xOf(int col) {
    // Columns count from 1 and are 16 pixels wide: column 10 covers 144 to 159, and its middle is
    // 9 * 16 + 8 = 152.
    return (col - 1) * 16 + 8;
}
int yOf(int row) {
    // Row 5 starts at 4 * 28 = 112, so its middle is 126.
    return (row - 1) * 28 + 14;
}

// The cell is turned into pixels at the 2x scale of TWICE. A test with another mapping has to set
// the coordinates itself, as the one for cells off the picture does.
SDL_Event button(Uint32 type, Uint8 which, int col, int row, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.clicks = clicks;
    event.button.x = xOf(col);
    event.button.y = yOf(row);
    return event;
}
SDL_Event down(Uint8 which, int col, int row, Uint8 clicks = 1) {
    return button(SDL_MOUSEBUTTONDOWN, which, col, row, clicks);
}
SDL_Event up(Uint8 which, int col, int row) {
    return button(SDL_MOUSEBUTTONUP, which, col, row);
}
// Takes pixels rather than a cell, so that a test can move within one cell. `state` is SDL's mask
// of the buttons held during the move.
SDL_Event motion(int x, int y, Uint32 state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    return event;
}
// The event is given no position, so the translator has to use the last one it saw. Positive
// notches turn up, unless the direction is SDL_MOUSEWHEEL_FLIPPED.
SDL_Event wheel(int notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = direction;
    return event;
}

// One translator takes the whole list, because the drag button and the last position must carry
// over from event to event. The modifiers in `held` apply to all of them.
std::vector<std::string> translate(const std::vector<SDL_Event>& events,
                                   SDL_Keymod held = KMOD_NONE,
                                   const CellMapping& mapping = TWICE) {
    platform::MouseTranslator translator;
    std::deque<platform::Key> keys;
    for (const SDL_Event& event : events) translator.feed(event, held, mapping, keys);
    std::vector<std::string> out;
    for (const platform::Key& key : keys) out.push_back(describeMouse(key.mouse));
    return out;
}

using Events = std::vector<std::string>;

// The first motion goes from x 152 to 157, still in column 10, and gives nothing. The jump from
// column 11 to 14 gives one drag at its end; the cells between are not filled in.
TEST(MouseTranslator, ReportsPressesReleasesAndDragsCellByCell) {
    EXPECT_EQ(translate({down(SDL_BUTTON_LEFT, 10, 5),
                         motion(xOf(10) + 5, yOf(5), SDL_BUTTON_LMASK),  // within the cell
                         motion(xOf(11), yOf(5), SDL_BUTTON_LMASK),
                         motion(xOf(14), yOf(7), SDL_BUTTON_LMASK), up(SDL_BUTTON_LEFT, 14, 7)}),
              (Events{"press left 10,5", "drag left 11,5", "drag left 14,7", "release left 14,7"}));
}

// The motion is silent but sets the position 3,4 for the wheel. The turns then give 1 up, 2 down,
// 1 down (flipped) and 5 up, nine events in all.
TEST(MouseTranslator, AMoveWithNoButtonHeldIsNoEventButTheWheelTurnsWhereItIs) {
    EXPECT_EQ(translate({motion(xOf(3), yOf(4), 0), wheel(1), wheel(-2),
                         wheel(1, SDL_MOUSEWHEEL_FLIPPED), wheel(40)}),
              (Events{"wheel up 3,4", "wheel down 3,4", "wheel down 3,4", "wheel down 3,4",
                      "wheel up 3,4", "wheel up 3,4", "wheel up 3,4", "wheel up 3,4",
                      "wheel up 3,4"}));  // a flick of 40 notches is five
}

// The X1 side button gives no event. Only a click count of exactly 2 is marked as double; the
// third click is a plain press again.
TEST(MouseTranslator, TheButtonsSideButtonsAndDoubleClicks) {
    EXPECT_EQ(translate({down(SDL_BUTTON_RIGHT, 1, 1), up(SDL_BUTTON_RIGHT, 1, 1),
                         down(SDL_BUTTON_MIDDLE, 2, 1), up(SDL_BUTTON_MIDDLE, 2, 1),
                         down(SDL_BUTTON_X1, 2, 1), down(SDL_BUTTON_LEFT, 5, 5, 2),
                         down(SDL_BUTTON_LEFT, 5, 5, 3)}),
              (Events{"press right 1,1", "release right 1,1", "press middle 2,1",
                      "release middle 2,1", "press left 5,5+double", "press left 5,5"}));
}

// The second motion's mask lacks the right button, so the translator makes up the release at that
// cell. The left button is still held, but it does not take over the drag, and the last motion
// gives nothing.
TEST(MouseTranslator, ADragFollowsTheFirstButtonAndEndsWhenItIsSeenUp) {
    EXPECT_EQ(translate({down(SDL_BUTTON_RIGHT, 1, 1), down(SDL_BUTTON_LEFT, 1, 1),
                         motion(xOf(2), yOf(1), SDL_BUTTON_LMASK | SDL_BUTTON_RMASK),
                         // the right button came up outside the window: no release was seen
                         motion(xOf(3), yOf(1), SDL_BUTTON_LMASK),
                         motion(xOf(4), yOf(1), SDL_BUTTON_LMASK)}),
              (Events{"press right 1,1", "press left 1,1", "drag right 2,1", "release right 3,1"}));
}

// Modifiers count from either side of the keyboard: right Ctrl and left Alt are reported just as
// "+ctrl+alt".
TEST(MouseTranslator, CarriesTheModifiersAndCellsOffThePicture) {
    EXPECT_EQ(translate({down(SDL_BUTTON_LEFT, 1, 1)}, static_cast<SDL_Keymod>(KMOD_LSHIFT)),
              (Events{"press left 1,1+shift"}));
    EXPECT_EQ(
        translate({down(SDL_BUTTON_LEFT, 1, 1)}, static_cast<SDL_Keymod>(KMOD_RCTRL | KMOD_LALT)),
        (Events{"press left 1,1+ctrl+alt"}));
    // 3x, centred with 15 lines above: the top 15 lines are row 0, for the machine to settle.
    const CellMapping thrice{{0, 15, 1920, 1050}};
    // down() would put y at 14 by the 2x scale; 10 is set instead to lie clearly above the
    // picture's top at 15. Row 0 has to come through as it is, not moved to row 1.
    SDL_Event above = down(SDL_BUTTON_LEFT, 1, 1);
    above.button.y = 10;
    EXPECT_EQ(translate({above}, KMOD_NONE, thrice), (Events{"press left 1,0"}));
}

}  // namespace
