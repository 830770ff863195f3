// dump, build, diff and merge as the program runs them: their statuses, their messages, their
// reports, and inputs left as they were. The world reader's fuzz corpus is replayed through
// dump, build of the dump and diff of each input with itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixtures.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/unusual_world.h"
#include "support/world_builder.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace cli_test;
using ::testing::HasSubstr;
using testing_support::readFile;
using testing_support::writeFile;

// Runs the versioning tools through runTool, which gives back a status and separate output and
// error texts. Worlds are put into a TempDir as bytes, and edited ones come from changedWorld,
// which dumps a world, replaces a piece of the text and builds it again. The diff and merge tests
// therefore also depend on dump and build working. Status 0 means success or no difference, 1
// means differences or a conflict, and 2 means a mistake or a world that cannot be read.
const char* const CORPUS = QUILLAN_SOURCE_DIR "/fuzz/corpus/world_reader";

TEST(VersioningTools, TheFuzzCorpusDumpsBuildsBackAndIsTheSameAsItself) {
    testing_support::TempDir dir;
    int whole = 0;
    for (const auto& entry : fs::directory_iterator(CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = readFile(entry.path().string());
        writeFile("W.ZZT", bytes);
        // The parser called directly decides which results are expected, so the tools are held to
        // the same verdict on each input.
        const auto parsed = world::parseWorldFile(bytes, "W.ZZT");
        const ToolRun dump = runTool({"dump", "W.ZZT"});
        const ToolRun diff = runTool({"diff", "W.ZZT", "W.ZZT"});
        // An input that does not parse and one that parses only in part are refused alike, with
        // status 2.
        if (!parsed || !parsed->isWhole()) {
            EXPECT_EQ(dump.status, 2);
            EXPECT_EQ(diff.status, 2);
            EXPECT_THAT(dump.err, HasSubstr("W.ZZT: cannot read the world"));
            continue;
        }
        ++whole;
        ASSERT_EQ(dump.status, 0) << dump.err;
        EXPECT_EQ(diff.status, 0) << diff.out;
        EXPECT_EQ(diff.out, "W.ZZT and W.ZZT are the same\n");
        writeFile("W.txt", dump.out);
        const ToolRun build = runTool({"build", "W.txt", "-o", "BUILT.ZZT"});
        ASSERT_EQ(build.status, 0) << build.err;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
        EXPECT_TRUE(readFile("BUILT.ZZT") == bytes) << "build(dump(W)) == W";
        // dump, diff and build have all run by now, so this shows that none of them changed the
        // input.
        ASSERT_EQ(readFile("W.ZZT"), bytes);
    }
    // If no input were whole, the round trip above would never have been tried.
    EXPECT_GT(whole, 0);
}

// The sample world with `change` made by building its edited text.
std::string changedWorld(const std::string& world, const std::string& from, const std::string& to) {
    // The three files have fixed names and are overwritten by each call, so the caller needs a
    // TempDir. The result is returned as bytes, which is why one call's result can be passed into
    // another.
    writeFile("ORIGINAL.ZZT", world);
    std::string text = runTool({"dump", "ORIGINAL.ZZT"}).out;
    const size_t at = text.find(from);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the replace is guarded: string::replace throws when given npos as its position.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    writeFile("CHANGED.txt", text);
    EXPECT_EQ(runTool({"build", "CHANGED.txt", "-o", "CHANGED.ZZT"}).status, 0);
    return readFile("CHANGED.ZZT");
}

// Makes a world of two boards: board 0 is "Title" and board 1 is "Hall", with an object at (10, 5)
// whose four program lines end in carriage returns. The tests below search for these names,
// numbers and lines, so a change here must be carried into their expected texts.
std::string hallWorld() {
    testing_support::BoardSpec hall = playableBoard("Hall", {{10, 5, OBJECT, 0x0F}},
                                                    {statAt(10, 5, "@Guard\r#end\r:touch\rHi!\r")});
    return testing_support::worldFile({}, {testing_support::boardRecord(playableBoard("Title")),
                                           testing_support::boardRecord(hall)});
}

TEST(VersioningTools, DiffTellsWhatChangedInABuildersWords) {
    testing_support::TempDir dir;
    writeFile("A.ZZT", hallWorld());
    // The inner call changes the ammo and the outer one edits that result, so B.ZZT has both
    // changes. The spaces before "Hi!" are the indentation of program lines in the dump.
    writeFile("B.ZZT", changedWorld(changedWorld(hallWorld(), "  ammo 0", "  ammo 5"), "      Hi!",
                                    "      Hello!"));
    const ToolRun run = runTool({"diff", "A.ZZT", "B.ZZT"});
    EXPECT_EQ(run.status, 1);
    // The program has four lines before and after and just the fourth differs, which gives "-1,4
    // +1,4" with three unchanged lines around the change.
    EXPECT_EQ(run.out,
              "--- A.ZZT\n"
              "+++ B.ZZT\n"
              "world: ammo 0 → 5\n"
              "board 1 \"Hall\":\n"
              "  stat 2 at (10, 5): program\n"
              "    @@ -1,4 +1,4 @@\n"
              "     @Guard\n"
              "     #end\n"
              "     :touch\n"
              "    -Hi!\n"
              "    +Hello!\n");
    const ToolRun json = runTool({"diff", "A.ZZT", "B.ZZT", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_THAT(json.out,
                HasSubstr("\"header\":[{\"field\":\"ammo\",\"before\":\"0\",\"after\":\"5\""));
    EXPECT_THAT(json.out, HasSubstr("\"program\":[\"@@ -1,4 +1,4 @@\",\" @Guard\",\" #end\","
                                    "\" :touch\",\"-Hi!\",\"+Hello!\"]"));
}

TEST(VersioningTools, DiffShowsTilesAsRectanglesWithWhatTheyWere) {
    testing_support::TempDir dir;
    const std::string a = hallWorld();
    writeFile("A.ZZT", a);
    // Row 2 of the hall: its first three tiles, empty, become yellow solid walls.
    std::string edited = runTool({"dump", "A.ZZT"}).out;
    // Searching from "board 1" onward passes over the tiles of board 0.
    const size_t tiles = edited.find("  tiles\n", edited.find("board 1\n"));
    // The heading "  tiles" with its line break is 8 bytes, so the search finds the end of row 1;
    // 1 more steps over that break and 4 over the indentation of row 2.
    const size_t row2 = edited.find('\n', tiles + 8) + 1 + 4;
    const size_t colours = edited.find(' ', row2 + 60) + 1;  // all 60 tiles are empty, 1 byte each
    // The colours are replaced before the tiles because they stand later in the line. Each wall
    // character takes 3 bytes in UTF-8, so the tiles grow from 3 bytes to 9 and would move the
    // colours by 6. A colour is two hex digits, so 6 digits cover three tiles.
    edited.replace(colours, 6, "0E0E0E");
    edited.replace(row2, 3, "███");
    writeFile("B.txt", edited);
    ASSERT_EQ(runTool({"build", "B.txt", "-o", "B.ZZT"}).status, 0);
    const ToolRun run = runTool({"diff", "A.ZZT", "B.ZZT"});
    EXPECT_THAT(run.out, HasSubstr("  tiles (1, 2)-(3, 2), 3 tiles: Empty, black on black → "
                                   "Solid wall, yellow on black\n"));
}

TEST(VersioningTools, MergeWritesACleanMergeToOursAndOnAConflictNothing) {
    testing_support::TempDir dir;
    const std::string base = hallWorld();
    writeFile("BASE.ZZT", base);
    // Theirs changes the gems and ours the ammo, each starting from the base, so the two changes
    // do not meet.
    writeFile("THEIRS.ZZT", changedWorld(base, "  gems 0", "  gems 9"));
    writeFile("OURS.ZZT", changedWorld(base, "  ammo 0", "  ammo 5"));
    const std::string theirs = readFile("THEIRS.ZZT");
    // Without -o the merged world is written over OURS.ZZT.
    ToolRun run = runTool({"merge", "BASE.ZZT", "OURS.ZZT", "THEIRS.ZZT"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Ours had only the ammo change before the merge; the gems line shows that their change was
    // taken in.
    EXPECT_EQ(runTool({"diff", "BASE.ZZT", "OURS.ZZT"}).out,
              "--- BASE.ZZT\n+++ OURS.ZZT\nworld: ammo 0 → 5\nworld: gems 0 → 9\n");
    EXPECT_EQ(readFile("BASE.ZZT"), base);
    EXPECT_EQ(readFile("THEIRS.ZZT"), theirs);

    // The first merge wrote over OURS.ZZT, so it is made afresh. Both sides now change the gems
    // from 0, to 4 and to 9, which cannot be settled.
    writeFile("OURS.ZZT", changedWorld(base, "  gems 0", "  gems 4"));
    const std::string ours = readFile("OURS.ZZT");
    run = runTool({"merge", "BASE.ZZT", "OURS.ZZT", "THEIRS.ZZT", "-o", "OUT.ZZT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "world, gems: ours made it 4; theirs made it 9; it was 0\n");
    EXPECT_THAT(run.err, HasSubstr("1 conflict; nothing was written"));
    // Neither the named output nor ours may be written when there is a conflict.
    EXPECT_EQ(readFile("OURS.ZZT"), ours);
    EXPECT_FALSE(fs::exists("OUT.ZZT"));
}

TEST(VersioningTools, MistakesAndWorldsThatCannotBeReadGiveStatusTwo) {
    testing_support::TempDir dir;
    const std::string world = hallWorld();
    writeFile("W.ZZT", world);
    // Board 1 is the last record, so dropping the final byte makes the file end inside it.
    writeFile("CUT.ZZT", world.substr(0, world.size() - 1));
    writeFile("BAD.txt", "zzt-world-text 1\nworld\n  bullets 3\n");
    writeFile("W.txt", runTool({"dump", "W.ZZT"}).out);
    // Each case gives a command line and a piece of the error text it must produce. The cases
    // share the files made above, so a tool that wrote when it should refuse would also disturb
    // later cases.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"dump"}, "quillan dump: name the one world file to write as text"},
        {{"dump", "MISSING.ZZT"}, "MISSING.ZZT: cannot read the world: there is no such file"},
        {{"dump", "CUT.ZZT"}, "CUT.ZZT: cannot read the world whole: the file ends inside board 1"},
        {{"build", "W.txt"}, "expected WORLD.txt -o WORLD.ZZT"},
        {{"build", "BAD.txt", "-o", "OUT.ZZT"},
         "BAD.txt: line 3: no field of the world is called \"bullets\""},
        {{"build", "W.txt", "-o", "W.txt"}, "the world would be written over its own text W.txt"},
        {{"diff", "W.ZZT"}, "name the two worlds to compare"},
        {{"diff", "W.ZZT", "CUT.ZZT"}, "CUT.ZZT: cannot read the world whole"},
        {{"merge", "W.ZZT", "W.ZZT"}, "name the base, ours and theirs, in that order"},
        {{"merge", "W.ZZT", "CUT.ZZT", "W.ZZT", "-o", "OUT.ZZT"},
         "CUT.ZZT: cannot read the world whole"},
        {{"merge", "W.ZZT", "W.ZZT", "W.ZZT", "-o", "W.ZZT"}, "would be written over W.ZZT"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
    // Some cases name W.ZZT, W.txt or OUT.ZZT as the output. The first two must keep their content
    // and the third must not appear.
    EXPECT_EQ(readFile("W.ZZT"), world);
    EXPECT_FALSE(fs::exists("OUT.ZZT"));
    EXPECT_THAT(readFile("W.txt"), ::testing::StartsWith("zzt-world-text 1\n"));
}

TEST(VersioningTools, ADamagedBoardIsDumpedAsItsBytesAndSaid) {
    testing_support::TempDir dir;
    const std::string world =
        testing_support::unusualWorld({testing_support::damagedBoardRecord()});
    writeFile("ODD.ZZT", world);
    const ToolRun dump = runTool({"dump", "ODD.ZZT"});
    // A damaged board is no reason to refuse: the dump succeeds and warns in the error text,
    // unlike the cut file above, which ends with status 2.
    EXPECT_EQ(dump.status, 0) << "the text holds the whole file";
    EXPECT_THAT(dump.err, HasSubstr("ODD.ZZT: board 2 is damaged and is written as its bytes"));
    // The leading line break requires the heading to start a line.
    EXPECT_THAT(dump.out, HasSubstr("\nboard 2 damaged: "));
    writeFile("ODD.txt", dump.out);
    ASSERT_EQ(runTool({"build", "ODD.txt", "-o", "BUILT.ZZT"}).status, 0);
    EXPECT_TRUE(readFile("BUILT.ZZT") == world);
}

}  // namespace
