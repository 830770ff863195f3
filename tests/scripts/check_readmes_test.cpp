// scripts/check-readmes on a small source tree of its own: each header must be named in its
// folder's README, or in the nearest one above by its path from there. The project's own tree
// is checked by the test Readmes, registered in tests/CMakeLists.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string CHECK = QUILLAN_SOURCE_DIR "/scripts/check-readmes";

// src/world/world_font.h beside the README naming it, and src/world/format/model.h named by
// that README from above, as the world's README names its format's headers.
void writeTree(const std::string& readme) {
    fs::create_directories("src/world/format");
    writeFile("src/world/world_font.h", "#pragma once\n");
    writeFile("src/world/format/model.h", "#pragma once\n");
    writeFile("src/world/README.md", readme);
}

TEST(CheckReadmes, EveryHeaderNamedInTheNearestReadmePasses) {
    for (const char* readme : {"| `world_font.h/.cpp` | x |\n| `format/model.h/.cpp` | y |\n",
                               "`world_font.*` and `format/model.h`\n"}) {
        TempDir dir;
        writeTree(readme);
        const ProgramResult result = runCommand({CHECK, "--source", "."});
        EXPECT_EQ(result.status, 0) << readme << result.output;
    }
}

TEST(CheckReadmes, FailsOnAHeaderItsReadmeDoesNotName) {
    const struct {
        const char* what;
        const char* readme;
        const char* unnamed;
    } cases[] = {
        {"not named at all", "| `format/model.h` | y |\n", "src/world/world_font.h"},
        {"named only inside a longer name", "`my_world_font.h`, `format/model.h`\n",
         "src/world/world_font.h"},
        {"a header below named without its folder", "`world_font.h`, `model.h`\n",
         "src/world/format/model.h"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeTree(c.readme);
        const ProgramResult result = runCommand({CHECK, "--source", "."});
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_THAT(result.output,
                    HasSubstr(std::string(c.unnamed) + " is not named in src/world/README.md"))
            << c.what;
    }
}

TEST(CheckReadmes, AHeaderWithNoReadmeAboveItIsNamedNowhere) {
    TempDir dir;
    fs::create_directories("src/lone");
    writeFile("src/lone/lone.h", "#pragma once\n");
    const ProgramResult result = runCommand({CHECK, "--source", "."});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("src/lone/lone.h is not named"));
    EXPECT_THAT(result.output, Not(HasSubstr("unbound")));
}

}  // namespace
