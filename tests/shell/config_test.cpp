/*
 * Checks reading and writing of the settings file KELPO.CFG, a record of exactly sixteen bytes.
 * Reading gives either the file's values or, when the file is absent, of another length or a
 * folder, the defaults, which are also written back unless a folder is in the way. Each test works
 * in its own TempDir, because the file is named without a folder.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/succeeded.h"

namespace {

using testing_support::readFile;
using testing_support::succeeded;
using testing_support::TempDir;
using testing_support::writeFile;

// Byte 0 is the world name option, byte 1 the Enter option, bytes 2 and 3 the characters for empty
// and invisible tiles (0xB0 is 176), and the last twelve the standard board's name filled up with
// blanks.
const std::string DEFAULTS = std::string("\x01\x01\x00\xB0", 4) + std::string(12, ' ');

TEST(ConfigFile, IsCreatedWithTheDefaults) {
    TempDir dir;
    world::Settings settings;
    // Differs from the default 0, so the check below shows that readConfig sets the field and does
    // not merely leave it alone.
    settings.charForEmpty = 9;
    shell::readConfig(settings);
    EXPECT_EQ(readFile("KELPO.CFG"), DEFAULTS);
    EXPECT_TRUE(settings.worldNameIsFilename);
    EXPECT_TRUE(settings.enterGrabs);
    EXPECT_EQ(settings.charForEmpty, 0);
    EXPECT_EQ(settings.charForInvisible, 176);
    EXPECT_EQ(settings.standardBoard, "");
}

TEST(ConfigFile, OfAnotherLengthIsReplacedByTheDefaults) {
    // No bytes at all, one too few and one too many. Had the 0x07 bytes been taken as settings,
    // charForEmpty would be 7.
    for (size_t length : {0, 15, 17}) {
        TempDir dir;
        writeFile("KELPO.CFG", std::string(length, '\x07'));
        world::Settings settings;
        shell::readConfig(settings);
        EXPECT_EQ(readFile("KELPO.CFG"), DEFAULTS) << length;
        EXPECT_EQ(settings.charForEmpty, 0) << length;
    }
}

TEST(ConfigFile, AHugeFileIsNotReadWhole) {
    TempDir dir;
    // Sparse: 4 GB on paper, nothing on disk. Reading it whole would take seconds and memory.
    writeFile("KELPO.CFG", std::string("\x00\x00\x07\x07", 4) + "ROOM.BRD    ");
    // The first sixteen bytes stay a well-formed record, so a reader that looked at them without
    // checking the length would take ROOM.BRD and fail below.
    std::filesystem::resize_file("KELPO.CFG", std::uintmax_t{4} << 30);
    world::Settings settings;
    shell::readConfig(settings);
    EXPECT_EQ(readFile("KELPO.CFG"), DEFAULTS) << "a file of another length than 16";
    EXPECT_TRUE(settings.worldNameIsFilename);
    EXPECT_EQ(settings.standardBoard, "");
}

TEST(ConfigFile, ThatIsAFolderLeavesTheDefaultsAndTheFolder) {
    TempDir dir;
    std::filesystem::create_directory("KELPO.CFG");
    world::Settings settings;
    settings.charForEmpty = 9;
    shell::readConfig(settings);
    EXPECT_EQ(settings.charForEmpty, 0);
    EXPECT_TRUE(std::filesystem::is_directory("KELPO.CFG"));
}

TEST(ConfigFile, OfSixteenBytesIsReadUnchanged) {
    TempDir dir;
    const std::string bytes = std::string("\x00\x01\xFA\xDB", 4) + "STD.BRD     ";
    writeFile("kelpo.cfg", bytes);  // found whatever the case on disk
    world::Settings settings;
    shell::readConfig(settings);
    EXPECT_EQ(readFile("kelpo.cfg"), bytes);
    EXPECT_FALSE(settings.worldNameIsFilename);
    EXPECT_TRUE(settings.enterGrabs);
    EXPECT_EQ(settings.charForEmpty, 250);
    EXPECT_EQ(settings.charForInvisible, 219);
    EXPECT_EQ(settings.standardBoard, "STD.BRD");
}

TEST(ConfigFile, WritesWhatItReads) {
    TempDir dir;
    world::Settings settings;
    settings.enterGrabs = false;
    settings.charForInvisible = 0;
    settings.standardBoard = "ROOM.BRD";
    ASSERT_TRUE(succeeded(shell::writeConfig(settings)));
    EXPECT_EQ(readFile("KELPO.CFG"), std::string("\x01\x00\x00\x00", 4) + "ROOM.BRD    ");
    world::Settings back;
    shell::readConfig(back);
    EXPECT_FALSE(back.enterGrabs);
    EXPECT_EQ(back.standardBoard, "ROOM.BRD");
}

}  // namespace
