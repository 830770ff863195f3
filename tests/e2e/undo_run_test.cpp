// Undo in whole-program runs on the game's own worlds: long scripted edits over many boards,
// undone to the start board by board, save the same bytes as the same session without them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::string visit(int board) {
    return "B<Home>" + repeated("<Down>", board) + "<Enter>";
}

// Every kind of edit, from the top-left corner: a plot, a stroke, a fill, a Shift run, a
// colour clean-up, text, a block cut and pasted elsewhere (a refused paste's message taken by
// the "j" after it, which the main loop ignores), a block cleared and a replace-all.
const std::string EDITS =
    "<Home><Down><Down><Down><Right><Right><Right><Space>"
    "<Tab><Right><Right><Right><Down><Down><Tab>"
    "<Down>x"
    "p<Shift+Right><Shift+Right><Shift+Down>"
    "m"
    "<Alt+Down><F4>Hi there<Esc>"
    "<Alt+Down>v<Right><Right><Right><Down>x"
    "<Up><Up><Up><Alt+Right><Ctrl+V>j"
    "<End><Up><Up><Up>v<Left><Left><Del>"
    "<Ctrl+C>";

const std::string SAVE_AS_OUT = "S<End>" + repeated("<Backspace>", 20) + "OUT.ZZT<Enter>";

std::string savedAfter(const std::string& keys, const std::string& world) {
    writeFile("keys.txt", keys);
    fs::create_directories("store");
    fs::remove("OUT.ZZT");
    const std::string here = fs::current_path().string();
    const ProgramResult result =
        runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", "&" + world},
                   {"TMPDIR=" + here + "/store", "XDG_STATE_HOME=" + here + "/state"});
    EXPECT_EQ(result.status, 3) << result.output;
    return readFile("OUT.ZZT");
}

TEST(UndoRun, EditsOverManyBoardsUndoneToTheStartSaveTheSameBytes) {
    int tried = 0;
    for (const char* name : {"TOWN.ZZT", "TIMMY.ZZT"}) {
        SCOPED_TRACE(name);
        const fs::path source = fs::path(QUILLAN_SHARED_WORLDS) / name;
        if (!fs::exists(source)) continue;
        ++tried;
        TempDir dir;
        const std::string original = readFile(source.string());
        writeFile(name, original);
        const int boards = std::min(wordAt(original, 2) + 1, 8);

        std::string editing, undoing, visiting;
        for (int b = 0; b < boards; ++b) {
            editing += visit(b) + EDITS + (b % 3 == 2 ? "zy" : "");
            undoing += visit(b) + repeated("<Ctrl+Z>", 40);
            visiting += visit(b);
        }
        const std::string plain = savedAfter(visiting + visiting + SAVE_AS_OUT, name);
        ASSERT_GT(plain.size(), 512u);
        const std::string edited = savedAfter(editing + visiting + SAVE_AS_OUT, name);
        ASSERT_GT(edited.size(), 512u);
        EXPECT_NE(edited, plain) << "the edits change the world";
        const std::string undone = savedAfter(editing + undoing + SAVE_AS_OUT, name);
        EXPECT_EQ(undone.size(), plain.size());
        EXPECT_TRUE(undone == plain) << "undone to the start, the world saves byte for byte";
    }
    SKIP_WITHOUT_WORLDS(tried > 0) << "the game's worlds are not in " << QUILLAN_SHARED_WORLDS;
}

}  // namespace
