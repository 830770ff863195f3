/*
 * Feeds small hand-made texts to parseFadePatterns and compares the names and rows that come back,
 * then checks readFadeLibrary against files on disk. Input is put together from a name line and
 * ten row lines, and expected values are widened to the fixed sizes, 20 bytes for a name and 10
 * for a row. The library cases create a TempDir before they write or read FADES.DAT, so that order
 * has to stay. In a library, entry 0 is the built-in Speckle and the file's patterns follow from
 * 1.
 */
#include "tools/board_edits/fade_patterns.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fade_reader_properties.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

using testing::Each;
using testing::SizeIs;
using tools::FadePattern;
using tools::parseFadePatterns;

// Ten rows, each the given row, with DOS line ends.
std::string rows(const std::string& row, int count = 10) {
    std::string text;
    // Every row carries its own line end, so the next pattern's name can be appended directly. A
    // count of 9 makes a pattern one row short.
    for (int i = 0; i < count; ++i) text += row + "\r\n";
    return text;
}

std::string padded(std::string text, size_t length) {
    // Text longer than length is cut here, not only filled. A NUL inside the string survives,
    // since resize works on the stored size.
    text.resize(length, ' ');
    return text;
}

TEST(FadePatterns, NamesAndRowsAreCutAndPadded) {
    const auto patterns = parseFadePatterns("A name much longer than twenty\r\n" +
                                            rows("\xDB\xB2\xB1\xB0 \xDB\xB2\xB1\xB0 and more") +
                                            "Short\r\n" + rows("\xB0"));
    ASSERT_THAT(patterns, SizeIs(2));
    EXPECT_EQ(patterns[0].name, "A name much longer t");
    // Four shades, a blank, four shades and a blank are the ten bytes kept; "and more" falls off.
    EXPECT_THAT(patterns[0].rows, Each(std::string("\xDB\xB2\xB1\xB0 \xDB\xB2\xB1\xB0 ")));
    EXPECT_EQ(patterns[1].name, padded("Short", 20));
    EXPECT_THAT(patterns[1].rows, Each(padded("\xB0", 10)));
}

TEST(FadePatterns, StarLinesAreCommentsOnlyWhereANameIsExpected) {
    // If First's starred rows were skipped as comments, it would take "Second" and nine of the
    // blank rows as its own ten, and one pattern would come back instead of two.
    const auto patterns = parseFadePatterns("* a comment\r\n*\r\nFirst\r\n" + rows("*\xDB") +
                                            "* between patterns\r\nSecond\r\n" + rows(" "));
    ASSERT_THAT(patterns, SizeIs(2));
    EXPECT_EQ(patterns[0].name, padded("First", 20));
    EXPECT_EQ(patterns[0].rows[0], padded("*\xDB", 10)) << "a row may start with a star";
    EXPECT_EQ(patterns[1].name, padded("Second", 20));
}

// A pattern named P of solid rows, every line ended by `end`.
std::string solidPattern(const std::string& end) {
    std::string text = "P" + end;
    for (int i = 0; i < 10; ++i) text += "\xDB" + end;
    return text;
}

TEST(FadePatterns, LineEndsOfEveryKindEndALine) {
    // CR LF has to count as one end; taken as two, it would put an empty line after every row. In
    // the last case the tenth row still has its byte but nothing ends it, and it must count all
    // the same.
    const std::string withoutLastEnd = solidPattern("\r\n");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF", solidPattern("\r\n")},
        {"LF", solidPattern("\n")},
        {"CR", solidPattern("\r")},
        {"no final line end", withoutLastEnd.substr(0, withoutLastEnd.size() - 2)},
    };
    for (const auto& c : cases) {
        const auto patterns = parseFadePatterns(c.text);
        ASSERT_THAT(patterns, SizeIs(1)) << c.name;
        EXPECT_EQ(patterns[0].name, padded("P", 20)) << c.name;
        EXPECT_THAT(patterns[0].rows, Each(padded("\xDB", 10))) << c.name;
    }
}

TEST(FadePatterns, APatternTheFileEndsInsideIsLeftOut) {
    // Cut has nine rows, one short, so it is dropped while the complete pattern before it stays.
    EXPECT_THAT(parseFadePatterns("Whole\r\n" + rows("\xDB") + "Cut\r\n" + rows("\xB0", 9)),
                SizeIs(1));
    EXPECT_THAT(parseFadePatterns(""), SizeIs(0));
    EXPECT_THAT(parseFadePatterns("* only comments\r\n*\r\n"), SizeIs(0));
    EXPECT_THAT(parseFadePatterns("Name only\r\n"), SizeIs(0));
}

TEST(FadePatterns, AtMostThirtyTwoAreRead) {
    std::string text;
    for (int k = 1; k <= 40; ++k) text += "P" + std::to_string(k) + "\r\n" + rows("\xB2");
    const auto patterns = parseFadePatterns(text);
    ASSERT_THAT(patterns, SizeIs(32));
    // Index 31 being P32 shows that the first 32 of the 40 are kept, in file order.
    EXPECT_EQ(patterns[31].name, padded("P32", 20));
}

TEST(FadePatterns, BytesAreKeptAsTheyAre) {
    // Ctrl+Z and NUL are data in a file; the picture keeps them for the fill to judge.
    const auto patterns =
        parseFadePatterns(std::string("N\x1A\r\n", 4) + rows(std::string("\x00\x1A\xFF", 3)));
    ASSERT_THAT(patterns, SizeIs(1));
    EXPECT_EQ(patterns[0].name, padded("N\x1A", 20));
    EXPECT_EQ(patterns[0].rows[3], padded(std::string("\x00\x1A\xFF", 3), 10));
    // at() counts from 1 and takes the column first: column 3 of row 4 is the third byte, while
    // column 4 would be padding. The byte has to come back unsigned to equal 0xFF.
    EXPECT_EQ(patterns[0].at(3, 4), 0xFF);
}

TEST(FadePatterns, SpeckleIsBuiltIn) {
    const FadePattern speckle = tools::specklePattern();
    EXPECT_EQ(speckle.name, padded("Speckle", 20));
    // Rows are numbered from 1 here, so odd j is the first, third and fifth row and so on, stored
    // at j - 1.
    for (int j = 1; j <= 10; ++j)
        EXPECT_EQ(speckle.rows[j - 1], j % 2 ? "   \xB2   \xB2  " : " \xB2   \xB2   \xB2") << j;
}

TEST(FadeLibrary, TheCurrentFoldersFileComesFirst) {
    testing_support::TempDir dir;
    testing_support::writeFile("fades.dat", "* lower-case name on disk\r\nMine\r\n" + rows("\xB1"));
    const tools::FadeLibrary library = tools::readFadeLibrary();
    // fileCount() leaves Speckle out: one pattern in the file gives 1, although the list holds two
    // entries.
    ASSERT_EQ(library.fileCount(), 1);
    EXPECT_EQ(library.patterns[0].name, padded("Speckle", 20));
    EXPECT_EQ(library.patterns[1].name, padded("Mine", 20));
    EXPECT_EQ(library.missingReason, "");
}

TEST(FadeLibrary, AFileWithoutPatternsSaysSo) {
    testing_support::TempDir dir;
    testing_support::writeFile("FADES.DAT", "* nothing here\r\n");
    const tools::FadeLibrary library = tools::readFadeLibrary();
    EXPECT_EQ(library.fileCount(), 0);
    EXPECT_THAT(library.missingReason, testing::HasSubstr("FADES.DAT"));
    // The fade dialog shows this reason in the place of a pattern name, so it has to fit the same
    // 20 columns.
    EXPECT_LE(library.missingReason.size(), tools::FADE_NAME_LENGTH);
}

// The library shipped in assets/, found through the data folders.
TEST(FadeLibrary, TheInstalledLibraryHoldsTheFadesWorldBuildersWant) {
    testing_support::TempDir dir;  // no FADES.DAT of its own here
    const tools::FadeLibrary library = tools::readFadeLibrary();
    ASSERT_GE(library.fileCount(), 16);
    std::set<std::string> names;
    const std::string shades = "\xDB\xB2\xB1\xB0 ";
    // Starts at 1 to pass over Speckle and includes fileCount() itself, the index of the last file
    // pattern.
    for (int k = 1; k <= library.fileCount(); ++k) {
        const FadePattern& pattern = library.patterns[k];
        // insert() reports false when the name is already in the set, which is how a duplicate is
        // caught.
        EXPECT_TRUE(names.insert(pattern.name).second) << "a second " << pattern.name;
        EXPECT_NE(pattern.name, std::string(20, ' ')) << k;
        for (const std::string& row : pattern.rows)
            EXPECT_THAT(row, Each(testing::AnyOfArray(shades))) << pattern.name;
    }
    const std::string text = testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/FADES.DAT");
    EXPECT_EQ(text.substr(0, 1), "*") << "the file opens with comments that explain it";
    for (const char* wanted : {"Fade east", "Fade west", "Fade south", "Fade north",
                               "Fade south-east", "Fade north-west", "Radial out", "Radial in",
                               "Vertical bands", "Horizontal bands", "Checker", "Dither east"})
        EXPECT_EQ(names.count(padded(wanted, 20)), 1U) << wanted;
}

}  // namespace

namespace {

// Replays the fuzz target's kept corpus with the properties it checks.
TEST(FadePatterns, EveryKeptFuzzInputReadsWithinTheRules) {
    size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUILLAN_SOURCE_DIR "/fuzz/corpus/fade_patterns")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(tools_test::checkFadeReader(testing_support::readFile(entry.path().string())), "")
            << entry.path().filename();
    }
    // Without this count, a corpus folder with no regular files in it would pass without checking
    // anything.
    EXPECT_GT(files, 0U);
}

}  // namespace
