/*
 * Checks how fonts are stored on disk in two forms: a COM program, made of the loader, the font
 * and one last byte, and the plain STANDARD.CHR file. Each test works in its own temporary folder,
 * where the relative file names resolve, and builds its input from patterns so that a wrong offset
 * shows up in the comparison. The font program is located from the end of the file, the standard
 * font from its beginning. Failure cases also check what is left in the folder or what the error
 * says.
 */
#include "font/glyphs/font_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "font/glyphs/font_fixtures.h"
#include "font/glyphs/font_loader.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using font_fixtures::fontAt;
using font_fixtures::patternBytes;
using font_fixtures::patternFont;
using font_fixtures::readFile;
using font_fixtures::writeFile;

namespace {

// Lists names without descending into subfolders. A set makes two listings comparable, since
// directory_iterator gives no fixed order.
std::set<std::string> folderEntries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FontProgramFile, WriteThenReadGivesTheSameFont) {
    testing_support::TempDir dir;
    const font::Font written = patternFont(5);
    ASSERT_TRUE(font::writeFontFile("FONT.COM", written));

    const std::string bytes = readFile("FONT.COM");
    ASSERT_EQ(bytes.size(), font::FONT_PROGRAM_SIZE);
    // Written as a number so that a change to the constants can't alter the file size unnoticed:
    // 1442 loader bytes + 3584 font bytes + 1.
    EXPECT_EQ(bytes.size(), 5027u);
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_EQ(bytes.substr(0, font::LOADER_SIZE),
              std::string(font::FONT_LOADER_PROGRAM.begin(), font::FONT_LOADER_PROGRAM.end()));
    EXPECT_EQ(fontAt(bytes, font::LOADER_SIZE), written);

    const std::optional<font::Font> read = font::readFontFile("FONT.COM");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, written);
}

TEST(FontProgramFile, ReplacesALongerFileWholeAndLeavesNoTemporaryFile) {
    testing_support::TempDir dir;
    // Longer than a font program, so bytes of the old file left behind the new one would show in
    // the size.
    writeFile("font.com", std::string(9000, '\xFF'));
    ASSERT_TRUE(font::writeFontFile("FONT.COM", patternFont(1)));  // matches font.com
    // The existing file keeps its lower-case spelling, and a second entry would be either a
    // FONT.COM beside it or a leftover temporary file.
    EXPECT_EQ(folderEntries(dir.path()), std::set<std::string>{"font.com"});
    EXPECT_EQ(readFile("font.com").size(), font::FONT_PROGRAM_SIZE);
    EXPECT_EQ(font::readFontFile("FONT.COM"), patternFont(1));
}

TEST(FontProgramFile, ReadTakesTheFontBeforeTheLastByteWhateverTheLength) {
    struct Case {
        size_t length;
        std::optional<size_t> fontOffset;  // nothing: no font can be read
    };
    // The offset is length - 3584 - 1, so 6000 gives 2415. A file of 3584 bytes could hold a font
    // but not the byte after it, so it is refused; 3585 is the shortest that works.
    const Case cases[] = {
        {0, std::nullopt}, {100, std::nullopt}, {3584, std::nullopt},
        {3585, 0},         {5027, 1442},        {6000, 2415},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        testing_support::TempDir dir;
        const std::string bytes = patternBytes(c.length);
        writeFile("OTHER.COM", bytes);
        const std::optional<font::Font> read = font::readFontFile("OTHER.COM");
        // Tests whether an offset is present, not its value: offset 0, for length 3585, still
        // expects a font.
        if (!c.fontOffset) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, fontAt(bytes, *c.fontOffset));
    }
}

TEST(FontProgramFile, AHugeFileGivesTheFontAtItsEndWithoutBeingReadWhole) {
    testing_support::TempDir dir;
    const std::string tail = patternBytes(platform::FONT_BYTES + 1);  // the font and a last byte
    // 4 GiB, one more than a 32-bit size can hold. The wide type is needed because 4 << 30
    // overflows an int.
    const std::uintmax_t huge = std::uintmax_t{4} << 30;
    // resize_file works only on a file that exists, so an empty one is created first.
    writeFile("HUGE.COM", "");
    fs::resize_file("HUGE.COM", huge - tail.size());  // sparse: nothing on disk
    // Append mode puts the tail after the hole. The unnamed stream closes at the end of this
    // statement, so the size check sees all the bytes.
    std::ofstream("HUGE.COM", std::ios::binary | std::ios::app) << tail;
    ASSERT_EQ(fs::file_size("HUGE.COM"), huge);
    const std::optional<font::Font> read = font::readFontFile("HUGE.COM");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, fontAt(tail, 0));
}

TEST(FontProgramFile, OnlyRegularFilesAreRead) {
    testing_support::TempDir dir;
    fs::create_directory("FOLDER.COM");
    // Reading /dev/zero never reaches an end, so the reader has to look at the file type, through
    // the link, before it reads.
    fs::create_symlink("/dev/zero", "DEVICE.COM");
    fs::create_directory("SUB");
    fs::create_directory("SUB/NESTED.COM");
    for (const char* name : {"MISSING.COM", "FOLDER.COM", "DEVICE.COM", "SUB\\NESTED.COM"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(font::readFontFile(name));
    }
}

TEST(FontProgramFile, AFailedWriteReportsFalseAndKeepsWhatWasThere) {
    testing_support::TempDir dir;
    fs::create_directory("FOLDER.COM");
    writeFile("LOCKED.COM", "old font");
    // On POSIX systems, renaming a new file over this one needs write access to the folder only,
    // so a writer that replaces files that way must check the file's own permissions to refuse
    // here.
    fs::permissions("LOCKED.COM", fs::perms::owner_read | fs::perms::group_read);
    // Taken after the setup and before the first attempt, so a temporary file left by a failed
    // write shows up as an extra name.
    const std::set<std::string> before = folderEntries(dir.path());

    // Four ways to fail: the target is a folder, is write-protected, lies in a folder that doesn't
    // exist, or has no name.
    for (const char* name : {"FOLDER.COM", "LOCKED.COM", "NOFOLDER\\FONT.COM", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(font::writeFontFile(name, patternFont(2)));
    }
    EXPECT_TRUE(fs::is_directory("FOLDER.COM"));
    EXPECT_EQ(readFile("LOCKED.COM"), "old font");
    EXPECT_EQ(folderEntries(dir.path()), before);
}

TEST(FontProgramFile, ReplacingAFileKeepsItsPermissions) {
    testing_support::TempDir dir;
    writeFile("FONT.COM", "old");
    // A newly created file doesn't get the execute bit by default, so finding it afterwards shows
    // that the permissions were carried over from the old file.
    const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec;
    fs::permissions("FONT.COM", perms);
    ASSERT_TRUE(font::writeFontFile("FONT.COM", patternFont(3)));
    EXPECT_EQ(fs::status("FONT.COM").permissions(), perms);
}

TEST(StandardFont, GlyphOf65IsBytes910To923OfTheFile) {
    testing_support::TempDir dir;
    const std::string bytes = patternBytes(platform::FONT_BYTES);
    writeFile("STANDARD.CHR", bytes);
    const auto standard = font::readStandardFont();
    ASSERT_TRUE(standard) << standard.error().what;
    const font::Glyph a = font::glyphOf(65, *standard);
    // Code 65 starts at 65 * 14 = 910, and its 14 rows end at byte 923.
    EXPECT_EQ(std::string(a.begin(), a.end()), bytes.substr(910, 14));
    EXPECT_EQ(std::string(standard->begin(), standard->end()), bytes);
}

TEST(StandardFont, AShortFileIsFilledUpWith26AndExtraBytesAreIgnored) {
    // With 0 the whole font is filler, with 3583 only the last byte is, and with 4000 the last 416
    // bytes of the file are dropped.
    for (size_t length : {size_t{0}, size_t{100}, size_t{3583}, size_t{4000}}) {
        SCOPED_TRACE(length);
        testing_support::TempDir dir;
        const std::string bytes = patternBytes(length);
        writeFile("STANDARD.CHR", bytes);
        const auto standard = font::readStandardFont();
        ASSERT_TRUE(standard) << standard.error().what;
        for (size_t i = 0; i < standard->size(); ++i) {
            const uint8_t expected = i < length ? static_cast<uint8_t>(bytes[i]) : 26;
            // Stops at the first wrong byte instead of reporting up to 3584 of them.
            ASSERT_EQ((*standard)[i], expected) << "byte " << i;
        }
    }
}

TEST(StandardFont, IsTakenFromTheFirstFolderThatHoldsItAsAFile) {
    testing_support::TempDir dir;
    fs::create_directories("first/STANDARD.CHR");  // a folder of that name does not count
    fs::create_directory("second");
    fs::create_directory("third");
    writeFile("second/STANDARD.CHR", patternBytes(platform::FONT_BYTES));
    // Different contents from the second folder's file, so the comparison tells which of the two
    // was read.
    writeFile("third/STANDARD.CHR", std::string(platform::FONT_BYTES, 'x'));
    const auto standard = font::readStandardFontFrom({"first", "second", "third"});
    ASSERT_TRUE(standard) << standard.error().what;
    EXPECT_EQ(*standard, fontAt(patternBytes(platform::FONT_BYTES), 0));
}

TEST(StandardFont, MissingFileNamesItselfAndEveryFolderLookedIn) {
    testing_support::TempDir dir;
    fs::create_directory("share");
    fs::create_symlink("/dev/zero", "share/STANDARD.CHR");  // a device is not a font
    const std::string share = dir.path() + "/share";
    // Each folder fails for its own reason: the current one has no such file, share has only a
    // link to a device, and the last doesn't exist.
    const auto refused = font::readStandardFontFrom({".", share, "/nonexistent/assets"});
    EXPECT_FALSE(refused);
    const std::string& error = refused.error().what;
    EXPECT_NE(error.find("STANDARD.CHR"), std::string::npos) << error;
    EXPECT_NE(error.find(fs::current_path().string()), std::string::npos) << error;
    EXPECT_NE(error.find(share), std::string::npos) << error;
    EXPECT_NE(error.find("/nonexistent/assets"), std::string::npos) << error;
}

}  // namespace
