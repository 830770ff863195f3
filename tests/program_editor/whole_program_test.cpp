// The program editor in the built editor, as a user reaches it: a new object placed from the
// creature palette, its stat editor's "Edit program", lines typed, the world saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_editor/language/syntax_colouring.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

using namespace testing_support;

// Left of the player, the creature palette's Object, then Enter on "Edit program".
const std::string OPEN_NEW_OBJECTS_PROGRAM = "<Left><F2>O<Enter>";

TEST(WholeProgram, TypedLinesShowInTheColouringOfEveryCharacter) {
    TempDir dir;
    const std::vector<std::string> lines = {
        "@guard",     "#if blocked n #shoot s", ":touch", "#change red gem blue key",
        "/n/s hello", "#give ammo five",
    };
    std::string keys = OPEN_NEW_OBJECTS_PROGRAM;
    for (size_t i = 0; i < lines.size(); ++i) keys += (i > 0 ? "<Enter>" : "") + lines[i];
    const ProgramResult run = runHeadless(keys, {"&"});
    ASSERT_EQ(run.status, 3) << run.output;
    const std::string dump = readFile("screen.bin");
    ASSERT_EQ(dump.size(), 4000u);

    // The last line typed is on row 13, the ones before it above.
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = 13 - static_cast<int>(lines.size() - 1 - i);
        const program_editor::ColouredLine coloured =
            program_editor::colourLine(lines[i], static_cast<int>(i));
        for (size_t k = 0; k < coloured.cells.size(); ++k) {
            const int col = 10 + static_cast<int>(k);
            const bool cursor = row == 13 && k == lines[i].size();
            EXPECT_EQ(dumpCell(dump, row, col).ch, coloured.cells[k].ch) << lines[i] << " " << k;
            EXPECT_EQ(dumpCell(dump, row, col).attr, cursor ? 0x30 : coloured.cells[k].attr)
                << lines[i] << " " << k;
        }
    }
    EXPECT_EQ(dumpRow(dump, 22, 8, 9), "Line: 6/6");
}

TEST(WholeProgram, TheTypedProgramIsSavedWithTheWorld) {
    TempDir dir;
    const ProgramResult run =
        runHeadless(OPEN_NEW_OBJECTS_PROGRAM + "@guard<Enter>#end<Esc>s<Enter>qy", {"&"});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string world = readFile("UNTITLED.ZZT");
    // The object's record: its program length (12) in bytes 24-25, then the text.
    const size_t text = world.find("@guard\r#end\r");
    ASSERT_NE(text, std::string::npos);
    ASSERT_GE(text, 33u);
    EXPECT_EQ(world.substr(text - 33 + 23, 2), std::string("\x0C\x00", 2));
}

}  // namespace
