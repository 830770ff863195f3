// Damaged worlds through every tool: a clear message and status 2, never a crash, and the file
// left as it was. The fuzz target's kept corpus is replayed through all four.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixtures.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace cli_test;
using ::testing::AnyOf;
using ::testing::HasSubstr;

const char* const CORPUS = QUILLAN_SOURCE_DIR "/fuzz/corpus/world_reader";

// What a tool's status must be for the bytes: 2 unless the reader takes the whole file and
// every board of it decodes.
bool readsWhole(const std::string& bytes) {
    const auto parsed = world::parseWorldFile(bytes, "W.ZZT");
    // The result is tested first because the other two conditions read through it. A file can
    // parse and still fail here, with a damaged board or with something left unread.
    return parsed && parsed->damaged.empty() && parsed->isWhole();
}

TEST(DamagedWorlds, TheFuzzCorpusGivesEveryToolItsStatusAndLeavesTheFileAsItWas) {
    testing_support::TempDir dir;
    int whole = 0;
    int damaged = 0;
    for (const auto& entry : fs::directory_iterator(CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = testing_support::readFile(entry.path().string());
        testing_support::writeFile("W.ZZT", bytes);
        // The expected status comes from the reader itself, so a file added to the corpus needs no
        // entry in a list of expectations.
        const bool isWhole = readsWhole(bytes);
        ++(isWhole ? whole : damaged);
        const ToolRun check = runTool({"check", "W.ZZT"});
        const ToolRun checkJson = runTool({"check", "W.ZZT", "--json"});
        const ToolRun info = runTool({"info", "W.ZZT"});
        const ToolRun infoJson = runTool({"info", "W.ZZT", "--json"});
        // The folder still holds the pictures of the previous corpus file, so it is removed to let
        // every render start from nothing.
        fs::remove_all("pictures");
        const ToolRun render = runTool({"render", "W.ZZT", "--all", "-o", "pictures"});
        const ToolRun map = runTool({"map", "W.ZZT", "-o", "map.png"});
        const ToolRun mapJson = runTool({"map", "W.ZZT", "--json"});
        if (isWhole) {
            // A world that reads whole may still end a check with 1, so both are accepted here and
            // only the status for damage is ruled out. The JSON run must then agree with the text
            // run.
            EXPECT_THAT(check.status, AnyOf(0, 1)) << check.err;
            EXPECT_EQ(checkJson.status, check.status);
            EXPECT_EQ(info.status, 0) << info.err;
            EXPECT_EQ(infoJson.status, 0) << infoJson.err;
            EXPECT_EQ(render.status, 0) << render.err;
            EXPECT_EQ(map.status, 0) << map.err;
            EXPECT_EQ(mapJson.status, 0) << mapJson.err;
        } else {
            for (const ToolRun* run :
                 {&check, &checkJson, &info, &infoJson, &render, &map, &mapJson}) {
                EXPECT_EQ(run->status, 2);
                EXPECT_NE(run->err, "") << "a damaged world is named on standard error";
            }
        }
        // Compared after all seven runs, so a change made by any of them is caught. The assertion
        // ends the test at the first changed file.
        ASSERT_EQ(testing_support::readFile("W.ZZT"), bytes);
    }
    // Without these two counts, a corpus of one kind only would pass while the other branch above
    // never ran.
    EXPECT_GT(whole, 0) << "the corpus holds worlds read whole";
    EXPECT_GT(damaged, 0) << "and damaged ones";
}

// One damaged file: the name becomes part of the test's name, and the reason is the text expected
// after "cannot read the world: ".
struct DamageCase {
    const char* name;
    std::string bytes;
    const char* reason;  // empty: read in part, not refused
};

// GoogleTest finds this by its argument type and prints the name instead of the raw bytes of the
// world.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// A given count goes into the header as it is, so that the header can contradict the records that
// follow it.
std::string worldOf(std::vector<std::string> records, std::optional<int16_t> boardCount = {}) {
    testing_support::WorldSpec spec;
    spec.boardCountField = boardCount;
    return testing_support::worldFile(spec, records);
}

std::string titleRecord() {
    return testing_support::boardRecord(playableBoard("Title"));
}

// The header takes 512 bytes, so a cut at 700 leaves 188 bytes of the first board. Adding the
// length of one record moves the same cut into the second board and keeps the first whole, which
// is why that case is read in part. The count field leaves out the title screen: -1 means no
// boards at all, and 3 promises four where one is present.
const DamageCase DAMAGE[] = {
    {"empty", "", "it is empty"},
    {"notAWorld", std::string(600, 'x'), "it is not a world file"},
    {"onlyAHeader", worldOf({}).substr(0, 512), "it is too short to be a world file"},
    {"noBoards", worldOf({titleRecord()}, -1), "its header counts no boards"},
    {"cutInItsFirstBoard", worldOf({titleRecord()}).substr(0, 700),
     "it ends inside its first board"},
    {"cutInItsSecondBoard",
     worldOf({titleRecord(), titleRecord()}).substr(0, 700 + titleRecord().size()), ""},
    {"missingBoards", worldOf({titleRecord()}, 3), ""},
};

class DamagedWorld : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedWorld, GivesStatusTwoAndSaysWhyInEveryTool) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", GetParam().bytes);
    const std::string reason = GetParam().reason;
    for (const char* tool : {"check", "info", "render", "map"}) {
        SCOPED_TRACE(tool);
        const ToolRun run = runTool({tool, "W.ZZT"});
        EXPECT_EQ(run.status, 2);
        // A world read in part has no single refusal to look for, and a tool may still report what
        // it could read, so only the status and the untouched file are checked for it.
        if (!reason.empty()) {
            EXPECT_THAT(run.err, HasSubstr("W.ZZT: cannot read the world: " + reason));
            EXPECT_EQ(run.out, "") << "nothing is reported of a world that cannot be read";
        }
        EXPECT_EQ(testing_support::readFile("W.ZZT"), GetParam().bytes);
    }
}

// The last argument names each test after its case. GoogleTest takes only letters, digits and
// underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Files, DamagedWorld, ::testing::ValuesIn(DAMAGE),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedWorlds, AMissingFileOrAFolderIsNamedWithTheReason) {
    testing_support::TempDir dir;
    // The folder carries the extension of a world, so its name alone does not give it away.
    fs::create_directory("FOLDER.ZZT");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"GONE.ZZT", "there is no such file"},
                 {"FOLDER.ZZT", "it is a folder or a device, not a file"}};
    for (const auto& c : cases)
        for (const char* tool : {"check", "info", "render", "map"}) {
            const ToolRun run = runTool({tool, c.file});
            EXPECT_EQ(run.status, 2) << tool << " " << c.file;
            // The whole of standard error is compared, so a second line or a different prefix
            // fails too. For check the first case reads "quillan check: GONE.ZZT: cannot read the
            // world: there is no such file".
            EXPECT_EQ(run.err, std::string("quillan ") + tool + ": " + c.file +
                                   ": cannot read the world: " + c.reason + "\n");
        }
}

}  // namespace
