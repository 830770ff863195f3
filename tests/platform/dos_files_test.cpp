#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

void touch(const std::string& path, const std::string& bytes = "x") {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DosFiles, ResolvesNamesIgnoringCase) {
    testing_support::TempDir dir;
    touch("town.zzt");
    fs::create_directory("Worlds");
    touch("Worlds/Cave.ZZT");
    EXPECT_EQ(platform::resolveFileName("TOWN.ZZT"), "town.zzt");
    EXPECT_EQ(platform::resolveFileName("WORLDS\\CAVE.ZZT"), "Worlds/Cave.ZZT");
    EXPECT_EQ(platform::resolveFileName("NEW.ZZT"), "NEW.ZZT") << "a new file keeps its spelling";
    EXPECT_EQ(platform::resolveFileName("town.zzt"), "town.zzt");
}

TEST(DosFiles, ListsPlainFilesByMaskInUpperCase) {
    testing_support::TempDir dir;
    touch("a.zzt");
    touch("B.ZZT");
    touch("a-very-long-name.zzt");
    touch("c.brd");
    touch("zzt");
    fs::create_directory("folder.zzt");
    auto names = platform::listFiles("*.ZZT");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A-VERY-LONG-NAME.ZZT", "A.ZZT", "B.ZZT"}));
    EXPECT_EQ(platform::listFiles("?.BRD"), std::vector<std::string>{"C.BRD"});
}

TEST(DosFiles, ReadsOnlyRegularFiles) {
    testing_support::TempDir dir;
    touch("font.com", std::string("a\0b", 3));
    fs::create_directory("dir.com");
    EXPECT_EQ(platform::readFileBytes("FONT.COM"), std::string("a\0b", 3));
    EXPECT_FALSE(platform::readFileBytes("DIR.COM"));
    EXPECT_FALSE(platform::readFileBytes("MISSING.COM"));
    EXPECT_FALSE(platform::readFileBytes("/dev/zero")) << "a device is not read as a file";
}

TEST(DosFiles, ReadsAPrefixAndTellsTheSize) {
    testing_support::TempDir dir;
    touch("big.zzt", std::string(200000, 'z') + "end");
    EXPECT_EQ(platform::readFileBytes("BIG.ZZT", 5), "zzzzz");
    EXPECT_EQ(platform::readFileBytes("BIG.ZZT")->size(), 200003u);
    EXPECT_EQ(platform::fileSize("BIG.ZZT"), 200003u);
    fs::create_directory("dir.com");
    EXPECT_FALSE(platform::fileSize("DIR.COM"));
    EXPECT_FALSE(platform::fileSize("MISSING.COM"));
}

TEST(DosFiles, FindsDataFilesInTheCurrentFolderFirst) {
    testing_support::TempDir dir;
    EXPECT_FALSE(platform::findDataFile("NO-SUCH-DATA.FILE"));
    touch("KELPO.HLP");
    ASSERT_TRUE(platform::findDataFile("KELPO.HLP"));
    EXPECT_EQ(*platform::findDataFile("KELPO.HLP"), "KELPO.HLP");
}

}  // namespace
