// A paste into a one-line field of the running editor only types: its Enter, Esc or Tab never
// answers the field, so a pasted "NAME<Enter>QY" neither saves nor quits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::string pasted(const std::string& keys) {
    return "<PasteStart>" + keys + "<PasteEnd>";
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct FieldPaste {
    const char* name;
    std::string keys;    // the script ends inside the field
    const char* prompt;  // what the field's box says, on row 11
    int row;             // where the field's text stands
    int col;
    std::string shown;  // its first characters
};

void PrintTo(const FieldPaste& c, std::ostream* out) {
    *out << c.name;
}

class PasteIntoAField : public testing::TestWithParam<FieldPaste> {};

TEST_P(PasteIntoAField, OnlyTypesIntoIt) {
    const FieldPaste& c = GetParam();
    TempDir dir;
    BoardSpec board;
    board.title = "Title";
    WorldSpec spec;
    spec.name = "TOWN";
    const std::string world = worldFile(spec, {boardRecord(board)});
    writeFile("TOWN.ZZT", world);
    writeFile("keys.txt", c.keys);
    fs::create_directories("store");
    const ProgramResult result =
        runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", "&TOWN.ZZT"},
                   {"TMPDIR=" + dir.path() + "/store", "XDG_STATE_HOME=" + dir.path() + "/state"});
    EXPECT_EQ(result.status, 3) << "the script ran out in the field: " << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_THAT(dumpRow(dump, 11, 1, 80), testing::HasSubstr(c.prompt)) << "the field is open";
    EXPECT_EQ(dumpRow(dump, c.row, c.col, static_cast<int>(c.shown.size())), c.shown);
    // The state folder holds the lock an editor keeps while it has the world open.
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"KELPO.CFG", "TOWN.ZZT", "keys.txt",
                                                   "screen.bin", "state", "store"}))
        << "nothing was written";
    EXPECT_EQ(readFile("TOWN.ZZT"), world);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PasteIntoAField,
    testing::Values(
        // The file name fields are emptied first: they hold 12 characters.
        FieldPaste{"TheSaveField",
                   "S" + repeated("<Del>", 8) + pasted("EVIL.ZZT<Enter>QY<Esc><Tab>"),
                   "Type filename:", 13, 25, "EVIL.ZZTQY  "},
        FieldPaste{"TheBoardExportPrompt",
                   "T<Down><Enter>" + repeated("<Del>", 10) + pasted("EVIL.BRD<Enter>Y<Esc>"),
                   "Type filename:", 13, 25, "EVIL.BRDY   "},
        FieldPaste{"TheBoardTitle", "A<Enter>" + pasted("New<Enter>Q<Esc>Y<Tab>"),
                   "Board title:", 13, 14, "NewQYTitle"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
