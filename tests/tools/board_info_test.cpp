// The board info dialog (A): its rows, its fields and their limits, and the exits chosen from
// the board list with the dialog opened again.
#include "tools/board_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "info_fixture.h"
#include "support/printers.h"

namespace {

using dialog_tests::cellOf;
using dialog_tests::textOf;
using info_tests::InfoDialog;
using info_tests::LONG_TITLE;
using platform::Cell;

// Results are read from two places: settings() looks at the board being edited, title() at entry 1
// of the world's board list. The fixture's exits are none to the north, board 2 to the south,
// board 3 to the west and, to the east, a number that names no board.
class BoardInfo : public InfoDialog {
protected:
    void runBoardInfo(const std::string& keys) { run(keys, tools::boardInfoCommand); }
    const world::BoardSettings& settings() const { return s->board.settings; }
    const std::string& title() const { return s->world.boards[1].title; }
    int pointerRow(const platform::Page& page) const {
        // Rows 10 to 18 are the dialog's nine rows. The 0 returned when no pointer is found lies
        // outside them, so a lost pointer fails the comparison.
        for (int row = 10; row <= 18; ++row)
            if (cellOf(page, row, 5) == Cell{16, 0x1B}) return row;
        return 0;
    }
};

TEST_F(BoardInfo, ShowsTheNineRowsWithThePointerOnTheTitle) {
    runBoardInfo("<Esc>");
    // Taking front() of an empty container is undefined, so this has to stop the test first.
    ASSERT_FALSE(m->seen.empty());
    const platform::Page& page = m->seen.front();
    EXPECT_EQ(cellOf(page, 7, 3), (Cell{218, 0x19})) << "a raised box from row 7, column 3";
    EXPECT_EQ(cellOf(page, 19, 57), (Cell{217, 0x10})) << "to row 19, column 57";
    EXPECT_EQ(textOf(page, 8, 26, 10), "Board info");
    EXPECT_EQ(cellOf(page, 8, 26).attr, 0x1F);
    // Labels are filled to 21 characters, so with the text starting in column 7 the values start
    // in column 28, which other tests read directly. The east row has nothing after its label
    // because its exit names no board.
    const char* rows[] = {
        "Board title:         Second", "Max shots:           10",
        "Board is dark:       No",     "Board to north:      (No board)",
        "Board to south:      Third",  "Board to west:       A title of thirty charact...",
        "Board to east:       ",       "Restart when zapped: No",
        "Time limit:          120",
    };
    for (int i = 0; i < 9; ++i) {
        const std::string expected = rows[i];
        EXPECT_EQ(textOf(page, 10 + i, 7, static_cast<int>(expected.size())), expected);
        EXPECT_EQ(cellOf(page, 10 + i, 7).attr, 0x1B) << "light cyan on blue";
        EXPECT_EQ(cellOf(page, 10 + i, 7 + static_cast<int>(expected.size())).ch, ' ')
            << "nothing after " << expected;
    }
    EXPECT_EQ(pointerRow(page), 10);
    EXPECT_EQ(m->displayedPage(), platform::VISIBLE_PAGE);
}

TEST_F(BoardInfo, ALongTitleShowsItsFirst25CharactersAndThreeDots) {
    // Editing starts on the first character, so six Dels remove "Second". The script then runs out
    // with the dialog still open, and lastSeen() gives that picture.
    runBoardInfo("<Enter><Del><Del><Del><Del><Del><Del>" + LONG_TITLE + "<Enter>");
    EXPECT_EQ(title(), LONG_TITLE) << "the whole title is kept";
    // 25 characters, three dots and one blank make 29; the blank shows that nothing follows the
    // dots.
    EXPECT_EQ(textOf(lastSeen(), 10, 28, 29), LONG_TITLE.substr(0, 25) + "... ");
}

// Each case lists all the expected values, not just the field it edits, so a key that changes a
// neighbouring field fails too. Untouched fields hold 10, 0, 0, 120 and "Second".
struct FieldCase {
    const char* name;
    const char* keys;  // from the pointer on the title row; the dialog is closed with Esc
    uint8_t maxShots;
    uint8_t dark;
    uint8_t restart;
    int16_t timeLimit;
    const char* title;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class BoardInfoFields : public BoardInfo, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(BoardInfoFields, ChangeAtOnceWithinTheirLimits) {
    const FieldCase& c = GetParam();
    // The added Esc closes the dialog; where a case's own keys end in Esc, that one leaves the
    // field being edited.
    runBoardInfo(std::string(c.keys) + "<Esc>");
    // Keys left over would mean that the dialog closed before the whole script was read.
    EXPECT_TRUE(m->scriptUsedUp());
    EXPECT_EQ(settings().maxShots, c.maxShots);
    EXPECT_EQ(settings().dark, c.dark);
    EXPECT_EQ(settings().restartWhenZapped, c.restart);
    EXPECT_EQ(settings().timeLimit, c.timeLimit);
    EXPECT_EQ(title(), c.title) << "written back into the board list";
}

// The Dels clear the old number first: two for 10, three for 120. Results stop at what the fields
// can hold, 255 for the byte and 32767 for the signed 16-bit time limit. Esc differs by field: a
// number becomes 0, the title stays. In the 34-character case "Second" takes 6, so 28 of the 35
// typed digits fit.
INSTANTIATE_TEST_SUITE_P(
    Keys, BoardInfoFields,
    ::testing::Values(
        FieldCase{"nothing", "", 10, 0, 0, 120, "Second"},
        FieldCase{"max shots 300 stores 255", "<Down><Enter><Del><Del>300<Enter>", 255, 0, 0, 120,
                  "Second"},
        FieldCase{"max shots typed", "<Down><Enter><Del><Del>42<Enter>", 42, 0, 0, 120, "Second"},
        FieldCase{"Esc in max shots stores 0", "<Down><Enter>9<Esc>", 0, 0, 0, 120, "Second"},
        FieldCase{"an emptied max shots stores 0", "<Down><Enter><Del><Del><Enter>", 0, 0, 0, 120,
                  "Second"},
        FieldCase{"time limit 40000 stores 32767", "<End><Enter><Del><Del><Del>40000<Enter>", 10, 0,
                  0, 32767, "Second"},
        FieldCase{"time limit 99999 stores 32767", "<PgDn><Space><Del><Del><Del>99999<Enter>", 10,
                  0, 0, 32767, "Second"},
        FieldCase{"Esc in time limit stores 0", "<End><Enter><Esc>", 10, 0, 0, 0, "Second"},
        FieldCase{"dark toggles", "<Down><Down><Enter>", 10, 1, 0, 120, "Second"},
        FieldCase{"dark toggles back", "<Down><Down><Enter><Space>", 10, 0, 0, 120, "Second"},
        FieldCase{"restart toggles", "<End><Up><Enter>", 10, 0, 1, 120, "Second"},
        FieldCase{"title typed", "<Enter><End> board<Enter>", 10, 0, 0, 120, "Second board"},
        FieldCase{"title emptied", "<Enter><Del><Del><Del><Del><Del><Del><Enter>", 10, 0, 0, 120,
                  ""},
        FieldCase{"Esc in the title keeps it", "<Enter><Del><Del>zz<Esc>", 10, 0, 0, 120, "Second"},
        FieldCase{"title at most 34", "<Enter><End>12345678901234567890123456789012345<Enter>", 10,
                  0, 0, 120, "Second1234567890123456789012345678"},
        FieldCase{"Down on the last row stays there", "<End><Down><Down><Up><Enter>", 10, 0, 1, 120,
                  "Second"},
        FieldCase{"Up on the first row stays there", "<Up><Enter><Esc>", 10, 0, 0, 120, "Second"},
        FieldCase{"PgUp goes to the title", "<End><PgUp><Enter>x<Enter>", 10, 0, 0, 120, "xSecond"},
        FieldCase{"Home goes to the title", "<Down><Down><Home><Enter>x<Enter>", 10, 0, 0, 120,
                  "xSecond"},
        FieldCase{"other keys do nothing", "x<Left><Right><F1>", 10, 0, 0, 120, "Second"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique, so two cases must not differ in punctuation alone: "title typed" becomes
        // title_typed.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(BoardInfo, AToggleTakesOneFromAnyOtherValue) {
    runBoardInfo("");  // loads the world; the empty script ends the first opening
    // These values are set after the load. The second opening calls the command directly instead
    // of going through run, which would load the world again.
    s->board.settings.dark = 3;
    s->board.settings.restartWhenZapped = 1;
    m = std::make_unique<dialog_tests::WatchedMachine>("<Down><Down><Enter><End><Up><Enter><Esc>");
    tools::boardInfoCommand(*m, *s);
    // 3 becomes 2 and 1 becomes 0; the table above covers the other branch, where 0 becomes 1.
    EXPECT_EQ(settings().dark, 2);
    EXPECT_EQ(settings().restartWhenZapped, 0);
}

TEST_F(BoardInfo, TheTitleIsEditedInABoxOfItsOwnOnTheWorkPage) {
    runBoardInfo("<Enter>");
    const platform::Page& page = lastSeen();
    EXPECT_EQ(m->displayed.back(), platform::WORK_PAGE);
    EXPECT_EQ(cellOf(page, 10, 10), (Cell{218, 0x19}));
    EXPECT_EQ(cellOf(page, 15, 51), (Cell{217, 0x10}));
    EXPECT_EQ(cellOf(page, 12, 12), (Cell{218, 0x10})) << "sunken";
    EXPECT_EQ(textOf(page, 11, 25, 12), "Board title:");
    EXPECT_EQ(cellOf(page, 11, 25).attr, 0x1F);
    // 36 cells from column 14: six letters and 29 blanks reach column 48, and the frame stands in
    // column 49.
    EXPECT_EQ(textOf(page, 13, 14, 36), "Second" + std::string(29, ' ') + "\xB3")
        << "34 columns, then the box";
    EXPECT_EQ(cellOf(page, 13, 14).attr, 0x1B);
    EXPECT_EQ(m->cursorPos().row, 13);
    EXPECT_EQ(m->cursorPos().col, 14);
}

TEST_F(BoardInfo, NumbersAreEditedInPlace) {
    runBoardInfo("<End><Enter><End>");
    EXPECT_EQ(m->displayed.back(), platform::WORK_PAGE);
    EXPECT_EQ(textOf(lastSeen(), 18, 28, 5), "120  ");
    EXPECT_EQ(m->cursorPos().row, 18);
    // 120 fills columns 28 to 30, so End puts the cursor just behind it, in column 31.
    EXPECT_EQ(m->cursorPos().col, 31);
}

TEST_F(BoardInfo, AnExitChosenFromTheListReopensTheDialogWithItsTitle) {
    // North (no board) to board 3: the list starts on "(No board)".
    runBoardInfo("<Down><Down><Down><Enter><Down><Down><Down><Enter>");
    // The list's position equals the board number, with "(No board)" at 0, so three Downs reach
    // board 3. The script ends there, which leaves the reopened dialog on view.
    EXPECT_EQ(settings().exits[0], 3);
    const platform::Page& reopened = lastSeen();
    EXPECT_EQ(textOf(reopened, 13, 28, 28), LONG_TITLE.substr(0, 25) + "...");
    EXPECT_EQ(pointerRow(reopened), 10) << "the pointer back on the title row";
}

TEST_F(BoardInfo, TheListStartsOnTheExitAndNoBoardSetsItToZero) {
    // South is board 2: Up twice reaches "(No board)".
    runBoardInfo("<Down><Down><Down><Down><Enter><Up><Up><Enter><Esc>");
    // The final Esc closes the dialog that reopened after the choice.
    EXPECT_EQ(settings().exits[1], 0);
    EXPECT_EQ(textOf(lastSeen(), 14, 28, 11), "(No board) ");
}

TEST_F(BoardInfo, ACancelledListLeavesTheExitAndReopens) {
    // From the time limit, three Ups pass restart and east and reach west. Esc closes the list
    // alone, so the dialog comes back.
    runBoardInfo("<End><Up><Up><Up><Enter><Esc>");
    EXPECT_EQ(settings().exits[2], 3);
    EXPECT_EQ(pointerRow(lastSeen()), 10);
}

TEST_F(BoardInfo, ChangesMadeBeforeAnExitIsChosenAreKept) {
    // After the title edit the pointer is still on the title row, so three Downs reach the north
    // exit.
    runBoardInfo("<Enter><End>!<Enter><Down><Down><Down><Enter><Down><Enter><Esc>");
    EXPECT_EQ(title(), "Second!");
    EXPECT_EQ(settings().exits[0], 1);
}

TEST_F(BoardInfo, AnExitThatNamesNoBoardStartsTheListOnTheLastBoard) {
    // Two Ups from the last row pass restart and reach the east exit, stored in exits[3].
    runBoardInfo("<End><Up><Up><Enter><End><Enter>");
    EXPECT_EQ(settings().exits[3], 3) << "the list started on the nearest board, the last";
}

}  // namespace
