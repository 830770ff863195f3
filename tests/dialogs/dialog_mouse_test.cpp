// The mouse in the dialog kit: the modal loop hands a dialog only the gestures it began; pointer
// menus, scrolling lists, the pickers, the text field and boxes that wait for any key take
// clicks as the keys they stand for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/mouse_description.h"
#include "dialogs/edit_field.h"
#include "dialogs/modal_loop.h"
#include "dialogs/pickers.h"
#include "dialogs/pointer_menu.h"
#include "dialogs/scrolling_list.h"
#include "support/headless_fixture.h"

namespace {

using namespace dialogs;
using mouse_description::describeMouse;
using platform::Key;
using platform::Mouse;
using testing_support::machineWithKeys;

// Runs a dialog that logs every mouse event it is handed and ends on the key x.
std::vector<std::string> mouseHanded(platform::Machine& m) {
    std::vector<std::string> handed;
    runModal(m, {.answer = [&](const ModalInput& input) {
                 if (const Mouse* mouse = std::get_if<Mouse>(&input))
                     handed.push_back(describeMouse(*mouse));
                 const Key* key = std::get_if<Key>(&input);
                 return key && key->isChar('x') ? ModalStep::DONE : ModalStep::GO_ON;
             }});
    return handed;
}

TEST(ModalMouse, ADialogIsHandedOnlyTheGesturesItBegan) {
    // The first dialog ends on a press (a picker's click), the next one then opens: it is not
    // handed that press's release, nor a double click's second press and release.
    for (const char* opening : {"<Click:5,5>", "<DoubleClick:5,5>"}) {
        auto m = machineWithKeys(std::string(opening) + "<Wheel:Up><Click:7,7>x");
        runModal(m, {.answer = [](const ModalInput& input) {
                     return std::holds_alternative<Mouse>(input) ? ModalStep::DONE
                                                                 : ModalStep::GO_ON;
                 }});
        EXPECT_EQ(mouseHanded(m),
                  (std::vector<std::string>{"wheel up 5,5", "press left 7,7", "release left 7,7"}))
            << opening;
    }
}

TEST(ModalMouse, ADialogTakingKeysAloneIsNeverHandedTheMouse) {
    auto m = machineWithKeys("<Click:5,5>x");
    std::string keys;
    runModal(m, {.answer = answerKeys([&](const Key& key) {
                     keys += key.none() ? '?' : static_cast<char>(key.ch);
                     return key.isChar('x') ? ModalStep::DONE : ModalStep::GO_ON;
                 })});
    EXPECT_EQ(keys, "x");
}

TEST(ModalMouse, ABoxThatWaitsForAnyKeyTakesAClickButNotTheWheel) {
    auto m = machineWithKeys("<Wheel:Down><Click:3,3>y");
    waitForAnyKey(m);
    m.idle();
    EXPECT_EQ(m.pollKey().mouse.action, platform::MouseAction::RELEASE) << "the press ended it";
    auto keys = machineWithKeys("<Click:3,3>y");
    EXPECT_EQ(waitForKey(keys).ch, 'y') << "a box that asks for a key is not answered by a click";
}

// A menu of rows 13, 14 and 15, pointer in column 23, taking clicks in columns 20..40. What it
// acted on, in order, when it ends (Esc, or an act on row 15).
std::vector<int> menuActs(const std::string& keys) {
    auto m = machineWithKeys(keys + "<Esc>");
    PointerMenu menu{.rows = {13, 14, 15}, .column = 23, .left = 20, .right = 40};
    std::vector<int> acted;
    runPointerMenu(
        m, menu, [] {},
        [&](int index) {
            acted.push_back(index);
            return false;
        },
        [&](const Key&) {});
    acted.push_back(-10 - menu.selected);  // where the pointer was left, as -10 - index
    return acted;
}

TEST(PointerMenuMouse, AClickMovesThePointerAndAClickOnItsRowOrADoubleClickActs) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"<Click:30,14>", {-11}},                  // moved, no act
        {"<Click:30,14><Click:22,14>", {1, -11}},  // then its row again: acts
        {"<Click:25,13>", {0, -10}},               // the pointer's row: acts at once
        {"<DoubleClick:30,15>", {2, -12}},         // moved, then acted
        {"<DoubleClick:30,13>", {0, -10}},         // acted once: the second press does not
        {"<Click:41,14><Click:19,14><Click:30,16>", {-10}},  // beside the box, below the rows
        {"<RightClick:30,14>", {-10}},
        {"<Wheel:Down><Wheel:Down><Wheel:Down><Wheel:Up>", {-11}},
    };
    for (const auto& [keys, acted] : cases) EXPECT_EQ(menuActs(keys), acted) << keys;
}

TEST(ListMouse, AClickSelectsAnEntryADoubleClickActsTheWheelMoves) {
    struct Case {
        const char* keys;
        int selected;
        bool acted;
    };
    // Ten entries, the selection starting on entry 4 on row 13: row 6 shows entry -3 (none),
    // row 15 entry 6; columns 8..53 are the list's.
    const Case cases[] = {
        {"<Click:10,15>", 6, false},
        {"<Click:10,11>", 2, false},
        {"<Click:10,13>", 4, false},
        {"<DoubleClick:10,15>", 6, true},
        {"<Click:10,7>", 4, false},  // no entry there
        {"<DoubleClick:10,7>", 4, false},
        {"<Click:7,15><Click:54,15><Click:10,21>", 4, false},  // beside and below the list
        {"<Wheel:Down><Wheel:Down><Wheel:Up>", 5, false},
        {"<Click:10,20>", 4, false},  // entry 11 is past the last: no entry there
        {"<Click:10,18>", 9, false},
    };
    for (const Case& c : cases) {
        auto m = machineWithKeys(std::string(c.keys) + "x");
        int selected = 4;
        bool acted = false;
        ListMouse mouse{.left = 8, .right = 53};
        const auto keys = [&](const Key& key) {
            acted = acted || key.isChar(platform::KEY_ENTER);
            return key.isChar('x') ? ModalStep::DONE : ModalStep::GO_ON;
        };
        runModal(m, {.answer = answerKeysAndMouse(keys, [&](const Mouse& event) {
                         return mouse.apply(event, selected, 9);
                     })});
        EXPECT_EQ(selected, c.selected) << c.keys;
        EXPECT_EQ(acted, c.acted) << c.keys;
    }
}

TEST(PickerMouse, AClickOnACellChoosesIt) {
    // The grid's cell (x, y) is at column 15 + x, row 10 + y; the frame is drawn around the
    // selected one over its neighbours.
    const struct {
        const char* keys;
        uint8_t from;
        uint8_t character;
    } cases[] = {
        {"<Click:15,10>", 65, 0},
        {"<Click:46,17>", 65, 255},
        {"<Click:16,12>", 65, 65},  // on the frame around A (x 1, y 2): A
        {"<Click:14,10><Click:47,10><Click:15,18><Esc>", 65, 65},  // off the grid
        {"<RightClick:15,10><Esc>", 65, 65},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(pickCharacter(m, c.from), c.character) << c.keys;
    }
    auto m = machineWithKeys("<Click:15,17>");  // foreground 0, background 7
    EXPECT_EQ(pickColour(m, 0x0F), 0x70);
    auto blinking = machineWithKeys("<Click:46,11>");  // foreground 31 (15 blinking) on blue
    EXPECT_EQ(pickColour(blinking, 0x0F), 0x9F);
}

TEST(FieldMouse, AClickOnTheFieldPutsTheCursorThere) {
    const struct {
        const char* keys;
        const char* result;
    } cases[] = {
        {"<Click:13,5>X<Enter>", "abcXdef"},
        {"<Click:25,5>X<Enter>", "abcdefX"},  // past the text: at its end
        {"<Click:13,6>X<Enter>", "Xabcdef"},  // another row: the cursor stays
        {"<Click:9,5>X<Enter>", "Xabcdef"},   // left of the field
        {"<Click:30,5>X<Enter>", "Xabcdef"},  // right of its 20 columns
        {"<Click:10,5><Del><Enter>", "bcdef"},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(editFieldInPlace(m, {5, 10}, 20, "abcdef", ANY_CHARS), c.result) << c.keys;
    }
}

}  // namespace
