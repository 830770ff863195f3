// F5 in the main loop: a library written for the test, read through the file selector and the
// list, and the placed object found in the world saved afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/key.h"
#include "program_editor/language/library_file.h"
#include "support/editor_fixture.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "world/format/world_file.h"
#include "world/world_writer.h"

namespace {

using namespace world;
using testing_support::Editor;
using testing_support::TempDir;

TEST(LibraryFromTheMainLoop, F5PlacesTheChosenObjectWhichTheSavedWorldHolds) {
    TempDir dir;
    // Each object is a name, a parameter line and as many program lines as its first number says:
    // none for Rock, two for Bell. Bell's 5, 14, 1 and 4 are its character, foreground, background
    // and cycle, read back below.
    testing_support::writeFile("CHECK.ZZL",
                               "Written for the check\r\n"
                               "Rock\r\n0,219,7,0,0,0,1\r\n"
                               "Bell\r\n2,5,14,1,0,0,4\r\n@Bell\r\n#play c\r\n");
    // The two Rights take the cursor from column 30 to 32 on row 13. The first Enter chooses the
    // library file, Down passes Rock and the second Enter places Bell.
    Editor editor("<Right><Right><F5><Enter><Down><Enter><Wait:10>");
    editor.run();
    ASSERT_TRUE(saveWorld(editor.m, editor.s, "CHECKED.ZZT"));

    const std::string file = testing_support::readFile("CHECKED.ZZT");
    const Parsed<ParsedWorld> saved = parseWorldFile(file, "CHECKED.ZZT");
    ASSERT_TRUE(saved) << saved.error().what;
    const int cell = tileIndex(32, 13);
    EXPECT_EQ(saved->board.element[cell], OBJECT);
    // Foreground 14 on background 1: 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(saved->board.colour[cell], 0x1E);
    ASSERT_NE(saved->board.statIndex[cell], 0);
    const StatRecord& bell = *saved->board.stats[saved->board.statIndex[cell]];
    EXPECT_EQ(statByte(bell, statfield::X), 32);
    EXPECT_EQ(statByte(bell, statfield::Y), 13);
    EXPECT_EQ(statByte(bell, statfield::P1), 5);
    EXPECT_EQ(statWord(bell, statfield::CYCLE), 4);
    // The library ends its lines with 13 10, the record with 13 alone.
    EXPECT_EQ(bell.substr(statfield::HEADER_SIZE), "@Bell\r#play c\r");
}

// Every object the editor ships is placed by F5 as the library gives it: from a folder without
// libraries, the installed one is listed (jumped to by its initial), and each object is chosen
// by its place in the list and put on a tile of its own.
TEST(LibraryFromTheMainLoop, F5PlacesEveryObjectOfTheInstalledLibrary) {
    TempDir dir;
    const program_editor::Library library = program_editor::parseLibrary(
        testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/OBJECTS.ZZL"));
    ASSERT_FALSE(library.entries.empty());
    const auto tileOf = [](size_t index) {
        return std::pair<int, int>{2 + 2 * static_cast<int>(index % 25),
                                   2 + 2 * static_cast<int>(index / 25)};
    };
    std::string keys;
    for (size_t i = 0; i < library.entries.size(); ++i) {
        const auto [x, y] = tileOf(i);
        keys += "<Home>";
        for (int k = 1; k < x; ++k) keys += "<Right>";
        for (int k = 1; k < y; ++k) keys += "<Down>";
        keys += "<F5>O<Enter>";
        for (size_t k = 0; k < i; ++k) keys += "<Down>";
        keys += "<Enter>";
    }
    Editor editor(keys + "<Wait:10>");
    editor.run();

    for (size_t i = 0; i < library.entries.size(); ++i) {
        const program_editor::LibraryEntry& entry = library.entries[i];
        const auto [x, y] = tileOf(i);
        const int cell = tileIndex(x, y);
        const Board& board = editor.s.board;
        ASSERT_NE(board.statIndex[cell], 0) << entry.name << " was not placed";
        StatRecord expected = program_editor::libraryRecord(library, entry);
        EXPECT_EQ(board.element[cell], OBJECT) << entry.name;
        EXPECT_EQ(board.colour[cell], statByte(expected, statfield::X)) << entry.name;
        setStatByte(expected, statfield::X, static_cast<uint8_t>(x));
        setStatByte(expected, statfield::Y, static_cast<uint8_t>(y));
        EXPECT_EQ(*board.stats[board.statIndex[cell]], expected) << entry.name;
    }
}

}  // namespace
