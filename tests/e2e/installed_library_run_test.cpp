// F5 in a folder without libraries of its own: the file list offers the library the editor is
// installed with (the build folder's share/quillan), and the object chosen from it is placed.
#include <gtest/gtest.h>

#include "program_editor/language/library_file.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "world/format/world_file.h"

namespace {

using namespace testing_support;

const std::string INSTALLED_LIBRARY = QUILLAN_SOURCE_DIR "/assets/OBJECTS.ZZL";

// The library's first line, as the file list describes it (at most 30 characters).
std::string libraryTitle() {
    const std::string bytes = readFile(INSTALLED_LIBRARY);
    return bytes.substr(0, std::min<size_t>(bytes.find('\r'), 30));
}

TEST(InstalledLibrary, F5InAnEmptyFolderListsIt) {
    TempDir dir;
    const ProgramResult run = runHeadless("<Right><F5>", {"&"});
    EXPECT_EQ(run.status, 3) << run.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpRow(dump, 4, 24, 14), "Select a file:");
    const std::string title = libraryTitle();
    EXPECT_EQ(dumpRow(dump, 13, 10, 13 + title.size()), "OBJECTS.ZZL  " + title);
}

TEST(InstalledLibrary, TheObjectChosenFromItIsPlacedAndSaved) {
    TempDir dir;
    const ProgramResult run = runHeadless("<Right><F5><Enter><Enter><Right>S<Enter>", {"&"});
    EXPECT_EQ(run.status, 3) << run.output;
    const std::string saved = readFile("UNTITLED.ZZT");
    const auto parsed = world::parseWorldFile(saved, "UNTITLED.ZZT");
    ASSERT_TRUE(parsed) << parsed.error().what;
    const world::Board& board = parsed->board;
    const int cell = world::tileIndex(31, 13);
    ASSERT_EQ(board.element[cell], world::OBJECT);
    ASSERT_NE(board.statIndex[cell], 0);

    const program_editor::Library library =
        program_editor::parseLibrary(readFile(INSTALLED_LIBRARY));
    ASSERT_FALSE(library.entries.empty());
    const world::StatRecord first = program_editor::libraryRecord(library, library.entries[0]);
    const world::StatRecord& placed = *board.stats[board.statIndex[cell]];
    EXPECT_EQ(placed.substr(world::statfield::HEADER_SIZE),
              first.substr(world::statfield::HEADER_SIZE))
        << "the first object of the installed library, program and all";
}

}  // namespace
