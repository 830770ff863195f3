/*
 * Checks the information box, which shows facts about the session, waits for a key and then puts
 * the covered screen back. Most tests use a machine with a fixed amount of free memory and a
 * session filled with known values, so that whole rows can be compared character by character. The
 * checks read the visible page, where the box can still be seen after infoScreen returns, while
 * the work page already holds the restored picture.
 */
#include "shell/info_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_machine.h"
#include "shell_fixture.h"
#include "support/headless_fixture.h"
#include "support/printers.h"

namespace {

using namespace world;
using platform::Cell;
using platform::VISIBLE_PAGE;
using platform::WORK_PAGE;
using testing_support::rowText;

// A headless machine that reports a fixed amount of free memory.
class FixedMemoryMachine : public platform::HeadlessMachine {
public:
    // The options must be ready before the base class is constructed, which is why optionsFor is
    // static and takes the keys instead of reading a member.
    FixedMemoryMachine(std::string_view keys, long kb)
        : HeadlessMachine(optionsFor(keys)), kb_(kb) {}
    long freeMemoryKb() override { return kb_; }

private:
    static platform::HeadlessOptions optionsFor(std::string_view keys) {
        platform::HeadlessOptions options;
        options.script = platform::parseKeyScript(keys);
        return options;
    }
    long kb_;
};

// The box's inside, columns 11..50, as it should read: the text starting at `column`.
std::string interior(const std::string& text, int column) {
    // Column 11 is offset 0, so "Boards: 5" at column 26 gets 15 blanks before it and 16 after.
    // The text must fit in the 40 columns, or the row would grow.
    std::string row(40, ' ');
    row.replace(static_cast<size_t>(column - 11), text.size(), text);
    return row;
}

struct InfoLine {
    int row;
    std::string text;
    int column;  // where the centred text starts
};

void putOnBoard3Of5(Session& s) {
    newWorld(s.world, s.board);
    s.world.boardCount = 5;
    s.world.currentBoard = 3;
    s.world.boards[3].title = "The caves";
    s.world.fileName = "CAVES.ZZT";
    s.world.name = "CAVES";
    // Only the count is raised, without attaching records: the test needs the number on the
    // screen, not the objects.
    s.board.statCount = 12;
    s.editor.x = 7;
    s.editor.y = 20;
}

TEST(InfoScreen, ShowsEveryLineCentredAndExactlySpaced) {
    FixedMemoryMachine m("x", 512);
    Session s;
    putOnBoard3Of5(s);
    shell::infoScreen(m, s);

    const InfoLine lines[] = {
        {8, "Free conventional memory: 512 kb", 15},
        {10, "Current world file: CAVES.ZZT", 16},
        {11, "Current world name: CAVES", 18},
        {12, "Current board title: ", 20},
        {13, "The caves", 26},
        {14, "Boards: 5", 26},
        {15, "Objects: 12/151", 24},
        {16, "Boardnumber: 3", 24},
        {17, "Cursor position: (7, 20)", 19},
    };
    for (const InfoLine& line : lines) {
        EXPECT_EQ(rowText(m, VISIBLE_PAGE, line.row, 11, 40), interior(line.text, line.column))
            << "row " << line.row;
        // The colour is checked under the text alone; the blanks on either side may have another
        // attribute.
        for (int col = line.column; col < line.column + static_cast<int>(line.text.size()); ++col)
            ASSERT_EQ(m.page(VISIBLE_PAGE)[(line.row - 1) * 80 + col - 1].attr, 0x1B)
                << "row " << line.row << ", column " << col;
    }
    for (const int row : {6, 7, 9, 18})
        EXPECT_EQ(rowText(m, VISIBLE_PAGE, row, 11, 40), std::string(40, ' ')) << row;
}

TEST(InfoScreen, CreditLinesAreLightBlueAndTheBoxIsRaised) {
    FixedMemoryMachine m("x", 512);
    Session s;
    putOnBoard3Of5(s);
    shell::infoScreen(m, s);
    const auto at = [&](int row, int col) {
        return m.page(VISIBLE_PAGE)[(row - 1) * 80 + col - 1];
    };
    for (const int row : {19, 20}) {
        // Without this check a blank row would pass, since the colour test below skips blanks.
        EXPECT_NE(rowText(m, VISIBLE_PAGE, row, 11, 40), std::string(40, ' ')) << row;
        for (int col = 11; col <= 50; ++col)
            if (at(row, col).ch != ' ') {
                EXPECT_EQ(at(row, col).attr, 0x19) << row << "," << col;
            }
    }
    // The corners lie in columns 10 and 51, just outside the inside columns 11 to 50, and in rows
    // 5 and 21.
    EXPECT_EQ(at(5, 10), (Cell{218, 0x19}));
    EXPECT_EQ(at(5, 51), (Cell{191, 0x18}));
    EXPECT_EQ(at(21, 10), (Cell{192, 0x18}));
    EXPECT_EQ(at(21, 51), (Cell{217, 0x10}));
}

TEST(InfoScreen, NewWorldShowsThePlayerAndTheCursorAtTheCentre) {
    shell_test::Editor e("x");
    shell::infoScreen(e.m, e.s);
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 15, 11, 40), interior("Objects: 1/151", 24));
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 17, 11, 40), interior("Cursor position: (30, 13)", 18));
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 13, 11, 40), interior("Title screen", 25));
}

TEST(InfoScreen, WaitsForOneKeyAndPutsTheScreenBack) {
    shell_test::Editor e("ab");
    // A mark under the box, so that the comparison fails if the covered cells come back blank.
    e.m.cell(WORK_PAGE, {10, 20}) = {'#', 0x4E};
    const platform::Page before = e.m.page(WORK_PAGE);
    shell::infoScreen(e.m, e.s);
    EXPECT_EQ(e.m.page(WORK_PAGE), before);
    EXPECT_EQ(e.m.pollKey().ch, 0) << "nothing is ready until the next idle";
    e.m.idle();
    EXPECT_EQ(e.m.pollKey().ch, 'b') << "only the first key was taken";
}

TEST(InfoScreen, LongNamesStayInsideTheBox) {
    FixedMemoryMachine m("x", 512);
    Session s;
    putOnBoard3Of5(s);
    s.world.fileName = std::string(70, 'F') + ".ZZT";
    shell::infoScreen(m, s);
    // The label takes 20 of the 40 columns, which leaves room for the first 20 characters of the
    // name.
    const std::string shown = ("Current world file: " + s.world.fileName).substr(0, 40);
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 10, 11, 40), shown);
    EXPECT_EQ(m.page(VISIBLE_PAGE)[9 * 80 + 50].ch, 179) << "the frame is whole";
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 11, 11, 40), interior("Current world name: CAVES", 18));
}

TEST(InfoScreen, NoLineRunsPastTheRightEdgeOfTheBox) {
    // The label has 20 characters and the second name 17 + 4 = 21, together 41, one more than the
    // box holds. That catches a limit that is off by one, which the very long name would not
    // single out.
    const struct {
        const char* what;
        std::string fileName, title;
    } cases[] = {
        {"a long file name", std::string(200, 'F') + ".ZZT", "The caves"},
        {"a file name one too long", std::string(17, 'F') + ".ZZT", "The caves"},
        {"the longest title", "CAVES.ZZT", std::string(34, 'T')},
    };
    for (const auto& c : cases) {
        FixedMemoryMachine m("x", 512);
        Session s;
        putOnBoard3Of5(s);
        s.world.fileName = c.fileName;
        s.world.boards[3].title = c.title;
        // Column 52 is the first one outside the frame. A line that ran over would replace the
        // frame in column 51 or this mark.
        for (int row = 1; row <= 25; ++row) m.cell(WORK_PAGE, {row, 52}) = {'#', 0x4E};
        shell::infoScreen(m, s);
        for (int row = 6; row <= 20; ++row) {
            EXPECT_EQ(m.cell(VISIBLE_PAGE, {row, 51}), (Cell{179, 0x10}))
                << c.what << ", row " << row;
            EXPECT_EQ(m.cell(VISIBLE_PAGE, {row, 52}), (Cell{'#', 0x4E}))
                << c.what << ", row " << row;
        }
    }
}

}  // namespace
