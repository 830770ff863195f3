// The object library on the headless machine: the list with its previews and keys, the record
// it returns, and F5's placement on the board, saved into a world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/box.h"
#include "program_editor/object_library.h"
#include "support/editor_fixture.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"
#include "world/format/world_file.h"
#include "world/world_writer.h"

namespace {

using namespace program_editor;
using namespace world;
using platform::Cell;
using platform::VISIBLE_PAGE;
using ::testing::HasSubstr;
using testing_support::Editor;
using testing_support::machineWithKeys;
using testing_support::readFile;
using testing_support::rowText;
using testing_support::TempDir;
using testing_support::writeFile;

// The last line gets its line end too, so a library built here ends cleanly; a cut-off one has to
// be written out by hand.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A library of `count` objects: "Object i" shown as character 64 + i in colour i on blue, with
// the one-line program "@Object i".
std::string numberedLibrary(int count) {
    // The first line is the library's title and is not listed as an object.
    std::vector<std::string> lines{"Numbered objects"};
    for (int i = 1; i <= count; ++i) {
        lines.push_back("Object " + std::to_string(i));
        // The first number counts the program lines that follow, the second is the character, the
        // third the foreground colour and the last the cycle. Object 1 becomes "1,65,1,1,0,0,1".
        lines.push_back("1," + std::to_string(64 + i) + "," + std::to_string(i) + ",1,0,0,1");
        lines.push_back("@Object " + std::to_string(i));
    }
    return joined(lines);
}

// What is left after one visit to the picker. The page is copied out because the machine itself
// ends with pick().
struct Picked {
    StatRecord record;
    platform::Page page;  // the visible page as the picker left it
    // True when the picker returned before reading the whole script, which shows that an earlier
    // key closed it.
    bool keysLeft = false;

    // Reads columns 10 to 49 of a list row, which leaves out the arrows and the preview. On a
    // blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased and the result is empty.
    std::string name(int row) const {
        std::string text;
        for (int col = 10; col < 50; ++col)
            text += static_cast<char>(page[(row - 1) * 80 + col - 1].ch);
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    // Rows and columns count from 1 on an 80-column page: row 13, column 51 is cell 12 * 80 + 50 =
    // 1010.
    Cell at(int row, int col) const { return page[(row - 1) * 80 + col - 1]; }
};

// Chooses LIB.ZZL, the one library of the folder, and types the keys in the list.
Picked pick(const std::string& library, const std::string& keys) {
    // The name is relative, so the caller has to create its TempDir first. A second call in the
    // same folder writes the library anew.
    writeFile("LIB.ZZL", library);
    // The leading Enter answers the file selector, so the caller's keys start in the list.
    platform::HeadlessMachine m = machineWithKeys("<Enter>" + keys);
    Picked picked;
    picked.record = pickLibraryObject(m);
    picked.page = m.page(VISIBLE_PAGE);
    picked.keysLeft = !m.scriptUsedUp();
    return picked;
}

// The selected object sits on row 13 and the list moves around it: after one Down, object 2 is
// there with its neighbours above and below. Previews stand in column 51 as character 64 + i with
// attribute 0x10 + i, so object 2 is 66 in 0x12.
TEST(LibraryPicker, ListsTheObjectsAroundTheMiddleRowWithTheirPreviews) {
    TempDir dir;
    const Picked p = pick(numberedLibrary(3), "<Down><Esc>");
    EXPECT_EQ(p.record, "");
    EXPECT_EQ(p.name(12), "Object 1");
    EXPECT_EQ(p.name(13), "Object 2");
    EXPECT_EQ(p.name(14), "Object 3");
    // The rows next to the three names and the two ends of the list must be blank.
    for (int row : {6, 11, 15, 20}) EXPECT_EQ(p.name(row), "") << row;
    EXPECT_EQ(p.at(12, 51), (Cell{65, 0x11}));
    EXPECT_EQ(p.at(13, 51), (Cell{66, 0x12}));
    EXPECT_EQ(p.at(14, 51), (Cell{67, 0x13}));
    EXPECT_EQ(p.at(13, 10).attr, 0x1B) << "names in light cyan";
    EXPECT_EQ(p.at(13, 7), (Cell{16, 0x1B}));
    EXPECT_EQ(p.at(13, 54), (Cell{17, 0x1B}));
    // The corner shades tell raised from sunken: the outer box is light at the top left and dark
    // at the bottom right, while the inner one starts dark.
    EXPECT_EQ(p.at(3, 6), (Cell{218, 0x19})) << "raised outer box";
    EXPECT_EQ(p.at(22, 55), (Cell{217, 0x10}));
    EXPECT_EQ(p.at(5, 8), (Cell{218, 0x10})) << "sunken inner box";
    const std::string title = "Select an object:";
    const int start = dialogs::centredColumn(title.size());
    for (size_t i = 0; i < title.size(); ++i)
        EXPECT_EQ(p.at(4, start + static_cast<int>(i)),
                  (Cell{static_cast<uint8_t>(title[i]), 0x1B}));
}

// A page is 14 objects, and moves stop at the ends of the list: PgDn goes from 1 to 15, a second
// one would reach 29 and stops at 20. From 20, PgUp gives 6 and then 1.
TEST(LibraryPicker, KeysMoveTheSelectionAndEnterChoosesIt) {
    const struct {
        const char* keys;
        int chosen;  // the object on the middle row, which Enter returns
    } cases[] = {
        {"", 1},
        {"<End>", 20},
        {"<End><PgUp>", 6},
        {"<Up>", 1},
        {"<Down><Up>", 1},
        {"<PgDn>", 15},
        {"<PgDn><PgDn>", 20},
        {"<End><Down>", 20},
        {"<End><Home>", 1},
        {"<Down><Down>", 3},
        {"<End><PgUp><PgUp>", 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The same keys run twice, once closed with Esc to look at the middle row and once with
        // Enter to get the record, so the object shown and the object returned are compared with
        // the same number.
        const Picked shown = pick(numberedLibrary(20), std::string(c.keys) + "<Esc>");
        EXPECT_EQ(shown.name(13), "Object " + std::to_string(c.chosen)) << c.keys;
        const Picked chosen = pick(numberedLibrary(20), std::string(c.keys) + "<Enter>");
        EXPECT_EQ(statByte(chosen.record, statfield::P1), 64 + c.chosen) << c.keys;
        // The library file ends its lines with "\r\n", the record's program with "\r" alone.
        EXPECT_EQ(chosen.record.substr(33), "@Object " + std::to_string(c.chosen) + "\r") << c.keys;
    }
}

// Foreground 20 is 16 + 4: the 16 becomes the blink bit and the 4 stays as the colour, so on blue
// the attribute is 128 + 16 + 4 = 148.
TEST(LibraryPicker, ThePreviewBlinksForForegroundsFrom16) {
    TempDir dir;
    const Picked p = pick(joined({"t", "Ghost", "2,2,20,1,0,0,3", "@Ghost", "#end"}), "<Esc>");
    EXPECT_EQ(p.at(13, 51), (Cell{2, 148}));
}

// Sixty characters from column 10 would run to column 69. The name is cut after column 50, which
// keeps the preview in 51 and the blank behind it intact.
TEST(LibraryPicker, ALongNameStopsShortOfThePreview) {
    TempDir dir;
    const Picked p = pick(joined({"t", std::string(60, 'n'), "0,1,15,1,0,0,1"}), "<Esc>");
    EXPECT_EQ(p.at(13, 50).ch, 'n');
    EXPECT_EQ(p.at(13, 51), (Cell{1, 0x1F}));
    EXPECT_EQ(p.at(13, 52).ch, ' ');
}

// Both ways out give the same empty record, so a caller cannot tell from it which of the two was
// left.
TEST(LibraryPicker, CancellingGivesTheEmptyText) {
    TempDir dir;
    writeFile("LIB.ZZL", numberedLibrary(2));
    auto m = machineWithKeys("<Esc>");
    EXPECT_EQ(pickLibraryObject(m), "") << "Esc in the file selector";
    EXPECT_EQ(pick(numberedLibrary(2), "<Esc>").record, "") << "Esc in the list";
}

TEST(LibraryPicker, EnterInAListWithoutObjectsDoesNothing) {
    TempDir dir;
    const Picked p = pick(joined({"An empty library", "* nothing here"}), "<Enter><Esc>");
    EXPECT_EQ(p.record, "");
    EXPECT_FALSE(p.keysLeft) << "Enter kept the list open, Esc closed it";
    for (int row = 6; row <= 20; ++row) EXPECT_EQ(p.name(row), "") << row;
}

// The second object announces 9 program lines, but the text ends after two, the last without a
// line end. It can still be chosen, and its record holds those two lines, both ended.
TEST(LibraryPicker, ADamagedLibraryShowsWhatCouldBeRead) {
    TempDir dir;
    const Picked p = pick("title\r\nWhole\r\n0,1,1,1,0,0,1\r\nCut\r\n9,2,2,1,0,0,1\r\n@Cut\r\n#end",
                          "<Down><Enter>");
    EXPECT_EQ(p.name(12), "Whole");
    EXPECT_EQ(p.record.substr(33), "@Cut\r#end\r");
}

// --- F5 on the board.

// A new world with the cursor at (x, y); the call runs until the script is used up.
struct LibraryRun {
    LibraryRun(const std::string& keys, int x, int y) : editor(keys) {
        editor.s.editor.x = x;
        editor.s.editor.y = y;
    }
    // True when the command returned by itself, false when it was still waiting for a key as the
    // script ran out, which the machine reports by throwing ProgramEnd. A test can thus leave a
    // message on the screen and read it afterwards.
    bool place() {
        try {
            libraryCommand(editor.m, editor.s);
            return true;
        } catch (const platform::ProgramEnd&) {
            return false;
        }
    }
    Board& board() { return editor.s.board; }
    std::string shown(int row) const { return rowText(editor.m, VISIBLE_PAGE, row, 1, 60); }

    Editor editor;
};

// Two program lines, character 2, foreground 20 and cycle 3: the tests below expect these as P1 2,
// colour 148 and CYCLE 3.
const std::string GHOST_LIBRARY = joined({"Ghosts", "Ghost", "2,2,20,1,0,0,3", "@Ghost", "#end"});

TEST(LibraryCommand, PlacesTheObjectOnTheCursorTile) {
    TempDir dir;
    writeFile("LIB.ZZL", GHOST_LIBRARY);
    LibraryRun run("<Enter><Enter>", 10, 5);
    ASSERT_TRUE(run.place());
    const int cell = tileIndex(10, 5);
    EXPECT_EQ(run.board().element[cell], OBJECT);
    EXPECT_EQ(run.board().colour[cell], 148);
    // A new board already has one stat, the player's, so the first object placed gets slot 2 and
    // the count becomes 2.
    ASSERT_EQ(run.board().statIndex[cell], 2);
    ASSERT_TRUE(run.board().stats[2]);
    const StatRecord& placed = *run.board().stats[2];
    EXPECT_EQ(statByte(placed, statfield::X), 10);
    EXPECT_EQ(statByte(placed, statfield::Y), 5);
    EXPECT_EQ(statByte(placed, statfield::P1), 2);
    EXPECT_EQ(statWord(placed, statfield::CYCLE), 3);
    EXPECT_EQ(placed.substr(33), "@Ghost\r#end\r");
    EXPECT_EQ(run.board().statCount, 2);
}

TEST(LibraryCommand, ReplacesAStatTheTileHad) {
    TempDir dir;
    writeFile("LIB.ZZL", GHOST_LIBRARY);
    LibraryRun run("<Enter><Enter>", 10, 5);
    const int cell = tileIndex(10, 5);
    run.board().element[cell] = world::BEAR;
    // The bear's stat raises the count to 2. It must still be 2 after the placement, since the old
    // stat gives way to the new one instead of staying behind without a tile.
    attachStatAt(run.board(), cell, 10, 5, StatRecord(33, '\0'));
    ASSERT_TRUE(run.place());
    EXPECT_EQ(run.board().statCount, 2);
    EXPECT_EQ(run.board().element[cell], OBJECT);
    EXPECT_EQ(run.board().stats[run.board().statIndex[cell]]->substr(33), "@Ghost\r#end\r");
}

TEST(LibraryCommand, NothingHappensOnThePlayersTileOrWhenCancelled) {
    TempDir dir;
    writeFile("LIB.ZZL", GHOST_LIBRARY);
    const struct {
        const char* what;
        const char* keys;
        int x, y;
        // On the player's tile the command returns before reading a key, so both Enters are left
        // over. The two Esc cases use up their scripts.
        bool keysLeft;
    } cases[] = {
        {"the player's tile", "<Enter><Enter>", 30, 13, true},
        {"Esc in the file selector", "<Esc>", 10, 5, false},
        {"Esc in the list", "<Enter><Esc>", 10, 5, false},
    };
    for (const auto& c : cases) {
        LibraryRun run(c.keys, c.x, c.y);
        // Copied before the command runs, so the comparison covers the whole board and not just
        // the cursor tile.
        const Board before = run.board();
        ASSERT_TRUE(run.place()) << c.what;
        EXPECT_EQ(run.board().element, before.element) << c.what;
        EXPECT_EQ(run.board().colour, before.colour) << c.what;
        EXPECT_EQ(run.board().stats, before.stats) << c.what;
        EXPECT_EQ(run.board().statCount, 1) << c.what;
        EXPECT_EQ(!run.editor.m.scriptUsedUp(), c.keysLeft) << c.what;
    }
}

// Every slot taken: objects on row 1 onwards, from slot 2 to 151.
void fillBoard(Board& board) {
    // The loop ends because attachStatAt raises statCount; i merely walks the tiles from left to
    // right and row by row. The last object lies above row 20, which leaves the cursor tile of the
    // test below empty.
    for (int i = 0; board.statCount < MAX_STATS; ++i) {
        const int x = 1 + i % BOARD_WIDTH;
        const int y = 1 + i / BOARD_WIDTH;
        board.element[tileIndex(x, y)] = OBJECT;
        attachStatAt(board, tileIndex(x, y), x, y, StatRecord(33, '\0'));
    }
}

TEST(LibraryCommand, AFullBoardRefusesWithAMessage) {
    TempDir dir;
    writeFile("LIB.ZZL", GHOST_LIBRARY);
    // With no keys in the script the message stays on the screen, and place() returns false.
    LibraryRun run("", 10, 20);
    fillBoard(run.board());
    const Board before = run.board();
    EXPECT_FALSE(run.place()) << "the message waits for a key";
    EXPECT_THAT(run.shown(11), HasSubstr("All 151 stat slots of this board are in use:"));
    EXPECT_THAT(run.shown(12), HasSubstr("no object can be placed."));
    EXPECT_EQ(run.board().element, before.element);
    EXPECT_EQ(run.board().stats, before.stats);
    EXPECT_EQ(run.board().statCount, MAX_STATS);

    // The x dismisses the message. Had the file selector opened after it, the Enters would have
    // been used up.
    LibraryRun key("x<Enter><Enter>", 10, 20);
    fillBoard(key.board());
    ASSERT_TRUE(key.place());
    EXPECT_TRUE(!key.editor.m.scriptUsedUp()) << "no file selector after the message";
    EXPECT_EQ(key.board().element[tileIndex(10, 20)], 0);
}

// Tile (5, 1) is one of those filled, and replacing its stat needs no further slot, so the limit
// does not apply and the count stays at MAX_STATS.
TEST(LibraryCommand, AFullBoardStillTakesAnObjectOnATileWithAStat) {
    TempDir dir;
    writeFile("LIB.ZZL", GHOST_LIBRARY);
    LibraryRun run("<Enter><Enter>", 5, 1);
    fillBoard(run.board());
    ASSERT_TRUE(run.place());
    EXPECT_EQ(run.board().statCount, MAX_STATS);
    EXPECT_EQ(run.board().colour[tileIndex(5, 1)], 148);
    EXPECT_EQ(run.board().stats[run.board().statIndex[tileIndex(5, 1)]]->substr(33),
              "@Ghost\r#end\r");
}

TEST(LibraryCommand, AnObjectTooLongForTheRoomLeftIsRefused) {
    // Ten objects of 3100 program bytes leave a board about 1200 bytes for one more stat.
    std::vector<std::string> lines{"t", "Long", "50,1,15,1,0,0,1"};
    // Fifty lines of 40 characters and a line end; with the 33 fixed bytes the record is 2083
    // bytes, more than the room left.
    lines.insert(lines.end(), 50, std::string(40, 'l'));  // 2050 bytes
    // "@short" needs 7 program bytes and 33 fixed ones, 40 in total, and so fits on the same
    // board.
    lines.insert(lines.end(), {"Short", "1,1,15,1,0,0,1", "@short"});
    const auto crowded = [](Board& board) {
        for (int x = 1; x <= 10; ++x) {
            board.element[tileIndex(x, 1)] = OBJECT;
            attachStatAt(board, tileIndex(x, 1), x, 1,
                         StatRecord(33, '\0') + std::string(3100, 'p'));
        }
    };
    TempDir dir;
    writeFile("LIB.ZZL", joined(lines));

    LibraryRun tooLong("<Enter><Enter>", 20, 20);
    crowded(tooLong.board());
    const Board before = tooLong.board();
    EXPECT_FALSE(tooLong.place()) << "the message waits for a key";
    EXPECT_THAT(tooLong.shown(11), HasSubstr("This object's program is too long for the"));
    EXPECT_EQ(tooLong.board().element, before.element);
    EXPECT_EQ(tooLong.board().colour, before.colour);
    EXPECT_EQ(tooLong.board().stats, before.stats);

    // Down moves from "Long" to "Short". The same crowded board accepts it, which shows that the
    // size of the object decides and not the number of stats.
    LibraryRun fits("<Enter><Down><Enter>", 20, 20);
    crowded(fits.board());
    ASSERT_TRUE(fits.place());
    EXPECT_EQ(fits.board().element[tileIndex(20, 20)], OBJECT);
    // The player, the ten long objects and the new one.
    EXPECT_EQ(fits.board().statCount, 12);
}

// Looks at the placement through the file: the world is saved, parsed again and compared field by
// field, so a record that is right in memory but does not survive saving fails here.
TEST(LibraryCommand, ThePlacedObjectIsInTheSavedWorld) {
    TempDir dir;
    writeFile("LIB.ZZL", GHOST_LIBRARY);
    LibraryRun run("<Enter><Enter>", 12, 7);
    ASSERT_TRUE(run.place());
    ASSERT_TRUE(saveWorld(run.editor.m, run.editor.s, "PLACED.ZZT"));

    const std::string file = readFile("PLACED.ZZT");
    const Parsed<ParsedWorld> saved = parseWorldFile(file, "PLACED.ZZT");
    ASSERT_TRUE(saved) << saved.error().what;
    const Board& board = saved->board;
    const int cell = tileIndex(12, 7);
    EXPECT_EQ(board.element[cell], OBJECT);
    EXPECT_EQ(board.colour[cell], 148);
    // Slot 0 means that the tile has no stat, so this has to hold before the record is looked up
    // through the index.
    ASSERT_NE(board.statIndex[cell], 0);
    const StatRecord& placed = *board.stats[board.statIndex[cell]];
    EXPECT_EQ(statByte(placed, statfield::X), 12);
    EXPECT_EQ(statByte(placed, statfield::Y), 7);
    EXPECT_EQ(statByte(placed, statfield::P1), 2);
    EXPECT_EQ(statWord(placed, statfield::CYCLE), 3);
    EXPECT_EQ(placed.substr(33), "@Ghost\r#end\r");
}

}  // namespace
