/*
 * Checks the rules a mouse event passes on its way to a loop: onScreen drops it or moves it to the
 * edge, ClickCounter marks double clicks, the machine numbers it by its press, and OwnGestures
 * decides whether a loop takes it. cellsBetween is checked as well, for joining two cells without
 * gaps. Events are built by small helpers, and those from onScreen and pollKey are compared as
 * describeMouse's texts.
 */
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "mouse_description.h"
#include "platform/headless/headless_machine.h"
#include "support/headless_fixture.h"

namespace {

using mouse_description::describeMouse;
using platform::Mouse;
using platform::MouseAction;
using platform::MouseButton;

// Column comes before row here, the reverse of the machine's cell positions. Fields not set keep
// Mouse's defaults.
Mouse event(MouseAction action, int col, int row, MouseButton button = MouseButton::LEFT) {
    Mouse e;
    e.action = action;
    e.button = button;
    e.col = col;
    e.row = row;
    return e;
}

// A press or wheel turn outside the 80 by 25 cells has no target and goes, but a drag or release
// is kept so that a gesture can still end. Column and row are held separately: 300,3 becomes 80,3,
// and -3,0 becomes 1,1.
TEST(MouseOnScreen, DropsPressesOffTheScreenAndHoldsDragsToItsEdge) {
    struct Case {
        Mouse in;
        std::string out;  // empty: dropped
    };
    const Case cases[] = {
        {event(MouseAction::PRESS, 80, 25), "press left 80,25"},
        {event(MouseAction::PRESS, 81, 5), ""},
        {event(MouseAction::PRESS, 5, 26), ""},
        {event(MouseAction::PRESS, 0, 5), ""},
        {event(MouseAction::WHEEL_UP, 120, 40), ""},
        {event(MouseAction::DRAG, 120, 40), "drag left 80,25"},
        {event(MouseAction::DRAG, -3, 0), "drag left 1,1"},
        {event(MouseAction::RELEASE, 300, 3), "release left 80,3"},
        {Mouse{}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<Mouse> out = platform::onScreen(c.in);
        EXPECT_EQ(out ? describeMouse(*out) : "", c.out) << describeMouse(c.in);
    }
}

// A press 0.3 seconds after the first still makes a pair, and one 0.5 seconds after does not. A
// completed pair is used up, which is why the press at 1.5 counts as a first one although it
// follows by only 0.2.
TEST(ClickCounter, PairsPressesOfOneButtonOnOneCellInQuickSuccession) {
    struct Press {
        Mouse press;
        double at;
        bool doubleClick;
    };
    const Mouse left = event(MouseAction::PRESS, 10, 5);
    const std::vector<Press> presses = {
        {left, 1.0, false},
        {left, 1.3, true},
        {left, 1.5, false},  // a third press starts a new pair
        {left, 1.7, true},
        {left, 3.0, false},
        {left, 3.5, false},                              // too slow: a first press again
        {event(MouseAction::PRESS, 11, 5), 3.6, false},  // another cell
        {event(MouseAction::PRESS, 11, 5, MouseButton::RIGHT), 3.7, false},  // another button
        {event(MouseAction::PRESS, 11, 5, MouseButton::RIGHT), 3.8, true},
    };
    platform::ClickCounter counter;
    for (size_t i = 0; i < presses.size(); ++i) {
        // Copied because count writes the doubleClick flag into the event it is given, and the
        // table is const.
        Mouse press = presses[i].press;
        counter.count(press, presses[i].at);
        EXPECT_EQ(press.doubleClick, presses[i].doubleClick) << "press " << i;
    }
}

// The release goes through the counter as well, since a real double click has one between its
// presses; it must neither get the flag nor break the pair.
TEST(ClickCounter, LeavesEverythingButPressesAlone) {
    platform::ClickCounter counter;
    Mouse press = event(MouseAction::PRESS, 1, 1);
    counter.count(press, 0.0);
    Mouse release = event(MouseAction::RELEASE, 1, 1);
    counter.count(release, 0.1);
    EXPECT_FALSE(release.doubleClick);
    counter.count(press, 0.2);
    EXPECT_TRUE(press.doubleClick) << "a release between the presses keeps the pair";
}

// What pollKey hands out of these events: off-screen presses and, with the mouse off, every
// mouse event are passed by; keys come through either way.
std::vector<std::string> polled(bool mouseOn) {
    auto m = testing_support::machineWithKeys("");
    m.setMouseEnabled(mouseOn);
    // The first press is at column 90 and gets dropped, while the release at 99,30 is moved to
    // 80,25.
    m.pushKeys({platform::mouseKey(event(MouseAction::PRESS, 90, 3)),
                platform::mouseKey(event(MouseAction::PRESS, 9, 3)), platform::charKey('x'),
                platform::mouseKey(event(MouseAction::RELEASE, 99, 30))});
    std::vector<std::string> out;
    // One pass for each key pushed; a pass that yields no key adds nothing to the list.
    for (int pass = 0; pass < 4; ++pass) {
        m.idle();
        const platform::Key key = m.pollKey();
        if (key.isMouse())
            out.push_back(describeMouse(key.mouse));
        else if (!key.none())
            out.push_back(std::string(1, static_cast<char>(key.ch)));
    }
    return out;
}

TEST(MachineMouse, PollKeyPassesMouseEventsOnTheScreenWhileTheMouseIsOn) {
    EXPECT_EQ(polled(true),
              (std::vector<std::string>{"press left 9,3", "x", "release left 80,25"}));
    EXPECT_EQ(polled(false), (std::vector<std::string>{"x"}));
}

}  // namespace

namespace {

// A gesture's events as the machine numbers them: the press count they belong to.
Mouse numbered(MouseAction action, unsigned press, bool doubleClick = false) {
    // The position is the same for all, as the steps differ only in action, press number and
    // double-click flag.
    Mouse e = event(action, 5, 5);
    e.press = press;
    e.doubleClick = doubleClick;
    return e;
}

// A plain press is taken, and the drags and releases with its number follow it. A double click's
// second press is taken only if the press before it was: 4 is, because 3 was taken, but 2 and 6
// are not, because 1 and 5 went elsewhere. A wheel turn belongs to no gesture and is taken even
// with the number of a refused press.
TEST(OwnGestures, ALoopTakesTheRestOfAGestureOnlyWhenItTookItsPress) {
    struct Step {
        Mouse event;
        bool taken;
    };
    const std::vector<Step> steps = {
        {numbered(MouseAction::RELEASE, 1), false},      // the click that opened the dialog
        {numbered(MouseAction::PRESS, 2, true), false},  // and its double click's second press
        {numbered(MouseAction::RELEASE, 2), false},
        {numbered(MouseAction::WHEEL_UP, 2), true},
        {numbered(MouseAction::PRESS, 3), true},
        {numbered(MouseAction::DRAG, 3), true},
        {numbered(MouseAction::RELEASE, 3), true},
        {numbered(MouseAction::PRESS, 4, true), true},  // the second press of its own click
        {numbered(MouseAction::RELEASE, 4), true},
        {numbered(MouseAction::DRAG, 5), false},  // press 5 went to another loop
        {numbered(MouseAction::PRESS, 6, true), false},
    };
    // One object sees all the steps in order, since each answer rests on the presses taken before
    // it.
    platform::OwnGestures gestures;
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(gestures.takes(steps[i].event), steps[i].taken) << "step " << i;
}

// Press 7 counts as taken from the start, though this object never saw it; an event of press 6 is
// still refused.
TEST(OwnGestures, AnAdoptedPressGoesOnInTheLoopThatTakesItOver) {
    platform::OwnGestures gestures(7);
    EXPECT_TRUE(gestures.takes(numbered(MouseAction::DRAG, 7)));
    EXPECT_TRUE(gestures.takes(numbered(MouseAction::RELEASE, 7)));
    EXPECT_FALSE(gestures.takes(numbered(MouseAction::RELEASE, 6)));
}

// The wheel turn comes before any press and has number 0. The click's two events share 1 and the
// drag's three share 2, which makes six events for the six passes.
TEST(MachineMouse, NumbersEachEventByThePressItBelongsTo) {
    auto m = testing_support::machineWithKeys("<Wheel:Up><Click:1,1><Drag:2,2,3,3>");
    std::vector<unsigned> numbers;
    for (int pass = 0; pass < 6; ++pass) {
        m.idle();
        numbers.push_back(m.pollKey().mouse.press);
    }
    EXPECT_EQ(numbers, (std::vector<unsigned>{0, 1, 1, 2, 2, 2}));
}

}  // namespace

namespace {

// Both ends are part of the line, so a cell joined to itself gives one cell. A diagonal step
// counts as one, which makes the length 1 plus the larger of the two distances: from {5, 1} to {1,
// 3} that is 1 + 4, five cells.
TEST(CellsBetween, JoinsTwoCellsWithALineOfNeighbours) {
    using platform::CellStep;
    using Cells = std::vector<CellStep>;
    EXPECT_EQ(platform::cellsBetween({3, 3}, {3, 3}), (Cells{{3, 3}}));
    EXPECT_EQ(platform::cellsBetween({1, 1}, {4, 1}), (Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(platform::cellsBetween({2, 5}, {2, 3}), (Cells{{2, 5}, {2, 4}, {2, 3}}));
    EXPECT_EQ(platform::cellsBetween({1, 1}, {3, 3}), (Cells{{1, 1}, {2, 2}, {3, 3}}));
    // The row should grow by half a cell for each column, 1, 1.5, 2, 2.5, 3, and the halves land
    // on 2 and 3.
    EXPECT_EQ(platform::cellsBetween({5, 1}, {1, 3}),
              (Cells{{5, 1}, {4, 2}, {3, 2}, {2, 3}, {1, 3}}));
    // Every pair of far cells: each step goes to a neighbour, and the line ends where asked.
    for (int x = 1; x <= 9; x += 4)
        for (int y = 1; y <= 9; y += 2) {
            // The targets lie on all sides of {5, 5} and include that cell itself, so lines in
            // each direction and the line of length 1 are covered.
            const Cells line = platform::cellsBetween({5, 5}, {x, y});
            ASSERT_EQ(line.back(), (CellStep{x, y}));
            EXPECT_EQ(static_cast<int>(line.size()),
                      1 + std::max(std::abs(x - 5), std::abs(y - 5)));
            for (size_t i = 1; i < line.size(); ++i)
                EXPECT_LE(std::max(std::abs(line[i].col - line[i - 1].col),
                                   std::abs(line[i].row - line[i - 1].row)),
                          1);
        }
}

}  // namespace
