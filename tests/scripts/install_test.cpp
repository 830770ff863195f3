// cmake --install: the installed editor and launcher find the data installed beside their
// folder, and nothing leads them back to the source tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/snapshot_diff.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr size_t FONT_BYTES = 3584;

TEST(Install, TheInstalledEditorFindsItsDataBesideItsFolderAndNothingOfTheSourceTree) {
    TempDir dir;
    const ProgramResult install =
        runCommand({QUILLAN_CMAKE, "--install", QUILLAN_BUILD_DIR, "--prefix", dir.path()});
    ASSERT_EQ(install.status, 0) << install.output;
    const std::string standardFont = readFile(QUILLAN_SOURCE_DIR "/assets/STANDARD.CHR");
    ASSERT_GE(standardFont.size(), FONT_BYTES);
    EXPECT_TRUE(sameBytes(standardFont, readFile("share/quillan/STANDARD.CHR")));

    fs::create_directories("work");
    fs::current_path("work");
    writeFile("keys.txt", "<Right>");
    const ProgramResult run = runCommand(
        {dir.path() + "/bin/kelpo", "--headless", "--keys", "keys.txt", "--dump-font", "font.bin"});
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(sameBytes(standardFont.substr(0, FONT_BYTES), readFile("font.bin")))
        << "the standard font, found in share/quillan beside bin/";

    // The same program elsewhere, with no share/quillan beside its folder, has nowhere to look.
    fs::create_directories("loose/bin");
    fs::copy_file(dir.path() + "/bin/quillan", "loose/bin/quillan");
    const ProgramResult loose =
        runCommand({"loose/bin/quillan", "--headless", "--keys", "keys.txt", "&"});
    EXPECT_THAT(loose.output, HasSubstr("STANDARD.CHR was not found"));
    EXPECT_THAT(loose.output, Not(HasSubstr(QUILLAN_SOURCE_DIR)));
}

}  // namespace
