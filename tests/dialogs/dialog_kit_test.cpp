// The pieces every dialog is built from: the pointer menu, the scrolling list, the save-page
// guard and the file-name prompt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/file_name_prompt.h"
#include "dialogs/modal_loop.h"
#include "dialogs/pointer_menu.h"
#include "dialogs/saved_screen.h"
#include "dialogs/scrolling_list.h"
#include "platform/headless/key_script.h"
#include "support/headless_fixture.h"
#include "support/printers.h"

namespace {

using namespace dialogs;
using platform::Key;
using platform::WORK_PAGE;
using testing_support::machineWithKeys;
using testing_support::rowText;

// The one key a key-script text names.
Key keyOf(const std::string& text) {
    const platform::KeyScript script = platform::parseKeyScript(text);
    // EXPECT does not stop the function, so the next line still has to deal with a text that gave
    // no steps.
    EXPECT_EQ(script.steps.size(), 1u) << text;
    return script.steps.empty() ? Key{} : script.steps.front().key;
}

// One key pressed on a menu of five entries: `from` and `to` are entry indexes from 0 to 4, and
// `result` is what applyMenuKey must report.
struct MenuCase {
    const char* key;
    MenuJumps jumps;
    bool spaceActs;
    int from;
    MenuKey result;
    int to;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a case in its
// messages.
void PrintTo(const MenuCase& c, std::ostream* out) {
    *out << c.key << " from entry " << c.from;
}

class PointerMenuKeys : public testing::TestWithParam<MenuCase> {};

TEST_P(PointerMenuKeys, MoveWithoutWrappingAndReportWhatTheKeyAsks) {
    const MenuCase& c = GetParam();
    // The rows are unevenly spaced, which shows that the selection counts entries and not screen
    // rows: index 2 is row 13 and index 3 is row 16.
    PointerMenu menu{.rows = {10, 11, 13, 16, 18},
                     .column = 13,
                     .jumps = c.jumps,
                     .spaceActs = c.spaceActs,
                     .selected = c.from};
    // The key's effect comes back in two ways: the return value, and `selected` changed in the
    // menu itself.
    EXPECT_EQ(applyMenuKey(menu, keyOf(c.key)), c.result);
    EXPECT_EQ(menu.selected, c.to);
}

// NONE and OTHER differ: <Up> on entry 0 belongs to the menu but cannot move, so it gives NONE,
// while <End> without jumps is not a menu key at all and gives OTHER. <PgDn> from entry 1 goes to
// 4 only when the page keys are among the jumps.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerMenuKeys,
    testing::Values(MenuCase{"<Down>", MenuJumps::NONE, true, 0, MenuKey::MOVED, 1},
                    MenuCase{"<Up>", MenuJumps::NONE, true, 0, MenuKey::NONE, 0},
                    MenuCase{"<Down>", MenuJumps::NONE, true, 4, MenuKey::NONE, 4},
                    MenuCase{"<End>", MenuJumps::NONE, true, 0, MenuKey::OTHER, 0},
                    MenuCase{"<End>", MenuJumps::HOME_END, true, 1, MenuKey::MOVED, 4},
                    MenuCase{"<Home>", MenuJumps::HOME_END, true, 3, MenuKey::MOVED, 0},
                    MenuCase{"<PgDn>", MenuJumps::HOME_END, true, 1, MenuKey::OTHER, 1},
                    MenuCase{"<PgDn>", MenuJumps::HOME_END_AND_PAGES, true, 1, MenuKey::MOVED, 4},
                    MenuCase{"<PgUp>", MenuJumps::HOME_END_AND_PAGES, true, 3, MenuKey::MOVED, 0},
                    MenuCase{"<Enter>", MenuJumps::NONE, false, 2, MenuKey::ACT, 2},
                    MenuCase{"<Space>", MenuJumps::NONE, true, 2, MenuKey::ACT, 2},
                    MenuCase{"<Space>", MenuJumps::NONE, false, 2, MenuKey::OTHER, 2},
                    MenuCase{"<Esc>", MenuJumps::NONE, true, 2, MenuKey::CLOSE, 2},
                    MenuCase{"<Left>", MenuJumps::HOME_END_AND_PAGES, true, 2, MenuKey::OTHER, 2},
                    MenuCase{"x", MenuJumps::HOME_END_AND_PAGES, true, 2, MenuKey::OTHER, 2}),
    [](const testing::TestParamInfo<MenuCase>& info) {
        // GoogleTest does not take characters such as < and > in test names, so the index is used
        // instead of the key text.
        return "Case" + std::to_string(info.index);
    });

TEST(PointerMenu, RunsUntilAnActionClosesItAndDrawsThePointerOnEveryPass) {
    // <Down> moves to entry 1, x goes to the handler for other keys, <Enter> acts on 1 and the
    // menu stays open, then <Down> and <Enter> act on 2 and close it.
    auto m = machineWithKeys("<Down>x<Enter><Down><Enter>");
    PointerMenu menu{.rows = {13, 14, 15}, .column = 23};
    std::vector<int> acted;
    std::vector<uint8_t> others;
    int draws = 0;
    const MenuEnd end = runPointerMenu(
        m, menu, [&] { ++draws; },
        [&](int index) {
            acted.push_back(index);
            // The action's return value decides whether the menu closes; here entry 2 ends it and
            // entry 1 does not.
            return index == 2;
        },
        [&](const Key& key) { others.push_back(key.ch); });
    EXPECT_EQ(end, MenuEnd::BY_ACTION);
    EXPECT_THAT(acted, testing::ElementsAre(1, 2));
    EXPECT_THAT(others, testing::ElementsAre('x'));
    // Five keys need at least five passes; the bound leaves room for further drawing.
    EXPECT_GE(draws, 5);
    // Entry 2 is on row 15. Cell positions are given as row, then column.
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {15, 23}), POINTER_CELL);
}

TEST(PointerMenu, EscEndsTheLoopWithoutActing) {
    auto m = machineWithKeys("<Esc>");
    PointerMenu menu{.rows = {10}, .column = 5};
    bool acted = false;
    // The action would return true and end the menu by BY_ACTION, so BY_ESC also shows that it was
    // not called.
    EXPECT_EQ(runPointerMenu(
                  m, menu, [] {}, [&](int) { return acted = true; }),
              MenuEnd::BY_ESC);
    EXPECT_FALSE(acted);
}

// `last` is the index of the last entry, so 39 means forty entries and -1 an empty list. `used`
// tells whether the key belongs to the list.
struct ListCase {
    const char* key;
    int from;
    int last;
    bool used;
    int to;
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.key << " from " << c.from << " of " << c.last + 1;
}

class ListKeys : public testing::TestWithParam<ListCase> {};

TEST_P(ListKeys, MoveAndClampTheSelection) {
    const ListCase& c = GetParam();
    int selected = c.from;
    // The selection is passed by reference and moved in place.
    EXPECT_EQ(moveListSelection(keyOf(c.key), selected, c.last), c.used);
    EXPECT_EQ(selected, c.to);
}

// A page is 14 entries: 3 becomes 17 and 30 becomes 16. Past an end the move is clamped, so 34 +
// 14 = 48 gives 39 and 4 - 14 gives 0. A key that cannot move still counts as used, and an empty
// list keeps the selection at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ListKeys,
    testing::Values(ListCase{"<Down>", 0, 39, true, 1}, ListCase{"<Up>", 0, 39, true, 0},
                    ListCase{"<PgDn>", 34, 39, true, 39}, ListCase{"<PgDn>", 3, 39, true, 17},
                    ListCase{"<PgUp>", 4, 39, true, 0}, ListCase{"<PgUp>", 30, 39, true, 16},
                    ListCase{"<End>", 0, 39, true, 39}, ListCase{"<Home>", 20, 39, true, 0},
                    ListCase{"<Down>", 0, -1, true, 0}, ListCase{"a", 5, 39, false, 5},
                    ListCase{"<Enter>", 5, 39, false, 5}),
    [](const testing::TestParamInfo<ListCase>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST(ScrollingList, ShowsTheSelectedEntryOnTheMiddleRowAndOnlyEntriesInRange) {
    std::vector<std::pair<int, int>> drawn;
    // Entry 2 is selected out of 0 to 4. It goes on row 13, so an entry's row is 13 + index - 2,
    // from 11 to 15, and no row is drawn for an index outside the range.
    drawListRows(2, 0, 4, [&](int row, int index) { drawn.emplace_back(row, index); });
    EXPECT_THAT(drawn, testing::ElementsAre(std::pair{11, 0}, std::pair{12, 1}, std::pair{13, 2},
                                            std::pair{14, 3}, std::pair{15, 4}));
    auto m = machineWithKeys("");
    drawListMarkers(m, 7, 54);
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 7}), LEFT_MARKER_CELL);
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 54}), RIGHT_MARKER_CELL);
}

TEST(SavedScreen, PutsTheCoveredScreenBackAndKeepsAnOuterDialogsCopy) {
    auto m = machineWithKeys("");
    m.cell(WORK_PAGE, {5, 5}) = {'A', 0x1E};
    {
        // Covers the screen that shows 'A'. The copy is put back when the object goes out of
        // scope, so the braces fix the order: inner first, then outer.
        const SavedScreen outer(m);
        m.cell(WORK_PAGE, {5, 5}) = {'B', 0x1E};
        {
            const SavedScreen inner(m);
            m.cell(WORK_PAGE, {5, 5}) = {'C', 0x1E};
        }
        EXPECT_EQ(m.cell(WORK_PAGE, {5, 5}).ch, 'B');
        // The inner dialog must leave the outer one's copy on the save page. If 'B' stayed there,
        // closing the outer dialog would put back the wrong screen.
        EXPECT_EQ(m.cell(platform::SAVE_PAGE, {5, 5}).ch, 'A');
    }
    EXPECT_EQ(m.cell(WORK_PAGE, {5, 5}).ch, 'A');
}

TEST(SavedScreen, PutsTheScreenBackWhenTheProgramEndsInsideTheDialog) {
    auto m = machineWithKeys("");
    m.cell(WORK_PAGE, {1, 1}) = {'A', 0x07};
    try {
        const SavedScreen covered(m);
        m.cell(WORK_PAGE, {1, 1}) = {'Z', 0x07};
        // The end arrives as a ProgramEnd exception. Unwinding destroys `covered` before the catch
        // is entered, and that puts the screen back.
        waitForKey(m);  // the script is used up: the program ends here
        FAIL() << "the used-up script did not end the program";
    } catch (const platform::ProgramEnd&) {
    }
    EXPECT_EQ(m.cell(WORK_PAGE, {1, 1}).ch, 'A');
}

// The cursor starts at the front of the suggested name, so ten <Del> empty the ten characters of
// EXPORT.BRD. <Esc> drops what was typed, and the caller gets the same empty text in both cases.
TEST(FileNamePrompt, ReturnsTheTypedNameOrNothingForEscAndAnEmptiedField) {
    const struct {
        const char* keys;
        const char* result;
    } cases[] = {
        {"<Enter>", "EXPORT.BRD"},
        {"<End><Backspace><Backspace><Backspace>TXT<Enter>", "EXPORT.TXT"},
        {"X<Esc>", ""},
        {"<Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Enter>", ""},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(promptFileName(m, "EXPORT.BRD"), c.result) << c.keys;
        EXPECT_EQ(m.displayedPage(), platform::VISIBLE_PAGE);
        EXPECT_EQ(rowText(m, WORK_PAGE, 11, 24, 14), "Type filename:");
    }
}

TEST(FileNamePrompt, KeepsALongNameWholeInsideItsTwelveColumns) {
    // The name is 44 characters long, far more than the field can show at once.
    const std::string name = std::string(40, 'N') + ".ZZT";
    auto m = machineWithKeys("<End><Enter>");
    // A mark just right of the field's columns 25 to 36. The prompt must cover it with its own
    // blank; a '#' or an N left there would mean a gap in the box or a name running over.
    m.cell(WORK_PAGE, {13, 37}) = {'#', 0x4F};
    EXPECT_EQ(promptFileName(m, name), name);
    // After <End> the cursor stands behind the last character and takes a column of its own: 7 + 4
    // + 1 = 12.
    EXPECT_EQ(rowText(m, WORK_PAGE, 13, 25, 12), std::string(7, 'N') + ".ZZT ");
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 37}), (platform::Cell{' ', 0x10})) << "the box is whole";
    // Character 179 is the vertical line of the box, so the long name did not write over the right
    // border.
    EXPECT_EQ(m.cell(WORK_PAGE, {13, 38}), (platform::Cell{179, 0x19}));
}

}  // namespace
