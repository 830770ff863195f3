// The object library reader: records, comments, parameter lines and the stat record built from
// a chosen object, on whole and on damaged files.
#include "program_editor/language/library_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace program_editor;
using ::testing::ElementsAre;
using ::testing::Field;

// Each line is ended, the last one too; the tests of cut or LF-only files write their bytes
// directly instead.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> namesOf(const Library& library) {
    std::vector<std::string> names;
    for (const LibraryEntry& entry : library.entries) names.push_back(entry.name);
    return names;
}

TEST(LibraryReader, TheGhostRecordGivesItsBytes) {
    // The parameter line reads: program lines, character, foreground, background, x step, y step,
    // cycle. The leading 2 makes the next two lines the program.
    const Library library =
        parseLibrary(joined({"Spooky things", "Ghost", "2,2,20,1,0,0,3", "@Ghost", "#end"}));
    ASSERT_THAT(namesOf(library), ElementsAre("Ghost"));
    EXPECT_EQ(library.entries[0].character, 2);
    EXPECT_EQ(library.entries[0].colour, 148);

    // Indexes here count from 0, while the statfield positions count from 1, so P1 at index 8 is
    // position 9. The length 12 counts a CR after each line: 7 bytes for "@Ghost" and 5 for
    // "#end".
    std::string expected(33, '\0');
    expected[0] = static_cast<char>(148);  // red, blinking, on blue: 16 * (1 + 8) + 4
    expected[6] = 3;                       // cycle
    expected[8] = 2;                       // P1, the character
    expected[23] = 12;                     // program length
    expected += "@Ghost\r#end\r";
    EXPECT_EQ(libraryRecord(library, library.entries[0]), expected);
}

TEST(LibraryReader, ARecordWithoutProgramLinesIsTheBareRecord) {
    // A count of 0 means that the next line is already the next object's name; reading even one
    // program line would swallow "Pebble".
    const Library library =
        parseLibrary(joined({"title", "Rock", "0,219,7,0,0,0,1", "Pebble", "0,7,8,0,0,0,1"}));
    ASSERT_THAT(namesOf(library), ElementsAre("Rock", "Pebble"));
    const world::StatRecord rock = libraryRecord(library, library.entries[0]);
    EXPECT_EQ(rock.size(), 33u);
    EXPECT_EQ(world::statWord(rock, world::statfield::PROGRAM_LENGTH), 0);
    EXPECT_EQ(world::statByte(rock, world::statfield::P1), 219);
}

TEST(LibraryReader, TheFieldsGoWhereTheyBelong) {
    const Library library = parseLibrary(joined({"t", "Mover", "1,65,14,4,-1,1,-300", "/n"}));
    const world::StatRecord record = libraryRecord(library, library.entries[0]);
    using namespace world;
    // The X byte carries the colour, 16 * 4 + 14 = 0x4E, and Y stays 0. The steps and the cycle
    // are signed words, hence the negative values.
    EXPECT_EQ(statByte(record, statfield::X), 0x4E);
    EXPECT_EQ(statByte(record, statfield::Y), 0);
    EXPECT_EQ(statWord(record, statfield::X_STEP), -1);
    EXPECT_EQ(statWord(record, statfield::Y_STEP), 1);
    EXPECT_EQ(statWord(record, statfield::CYCLE), -300);
    EXPECT_EQ(statByte(record, statfield::P1), 65);
    // The minus one turns a position into a string index. The 14 bytes from P2 up to the program
    // length have no source in the parameter line and must stay 0.
    EXPECT_EQ(record.substr(statfield::P2 - 1, statfield::PROGRAM_LENGTH - statfield::P2),
              std::string(14, '\0'));
    EXPECT_EQ(statWord(record, statfield::PROGRAM_LENGTH), 3);
    EXPECT_EQ(record.substr(statfield::RESERVED - 1), std::string(8, '\0') + "/n\r");
}

TEST(LibraryReader, TheTitleIsSkippedAndOnlyLeadingStarLinesAreComments) {
    // The line count in the parameters decides what is program: "*not a name" is skipped as A's
    // one program line, not because of its star. An empty file or a lone title gives no objects
    // but is not cut.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> names;
    } cases[] = {
        {"title without a star", {"My library", "A", "0,1,1,0,0,0,1"}, {"A"}},
        {"title with a star", {"*** stars ***", "A", "0,1,1,0,0,0,1"}, {"A"}},
        {"comments after the title", {"t", "* one", "*two", "A", "0,1,1,0,0,0,1"}, {"A"}},
        {"a star line after a record is a name",
         {"t", "A", "0,1,1,0,0,0,1", "*B", "0,1,1,0,0,0,1"},
         {"A", "*B"}},
        {"a program line with a star is program",
         {"t", "A", "1,1,1,0,0,0,1", "*not a name", "B", "0,1,1,0,0,0,1"},
         {"A", "B"}},
        {"only a title", {"t"}, {}},
        {"empty file", {}, {}},
    };
    for (const auto& c : cases) {
        const Library library = parseLibrary(joined(c.lines));
        EXPECT_EQ(namesOf(library), c.names) << c.what;
        EXPECT_FALSE(library.cut) << c.what;
    }
}

TEST(LibraryReader, ParameterFieldsAreReadAndLimited) {
    // Fields left out or without digits read as 0, and digits before other characters still count.
    // Values are held to their ranges, not wrapped: 300 becomes 255 as a character, 40 becomes 31
    // as a foreground, 40000 becomes 32767 as a step. A line count too big for an int stops at
    // 2147483647.
    const struct {
        const char* line;
        LibraryParameters p;
    } cases[] = {
        {"2,2,20,1,0,0,3", {2, 2, 20, 1, 0, 0, 3}},
        {" 2, 2 , 20,  1,0,0, 3", {2, 2, 20, 1, 0, 0, 3}},
        {"1,65,14", {1, 65, 14, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0}},
        {"x,y,z,1,2,3,4", {0, 0, 0, 1, 2, 3, 4}},
        {"3lines,7", {3, 7, 0, 0, 0, 0, 0}},
        {"-5,300,40,9,40000,-40000,99999", {0, 255, 31, 7, 32767, -32768, 32767}},
        {"1,2,3,4,5,6,7,8,9", {1, 2, 3, 4, 5, 6, 7}},
        {"99999999999999999999,1", {2147483647, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const LibraryParameters p = parseLibraryParameters(c.line);
        EXPECT_EQ(std::vector<int>({p.programLines, p.character, p.foreground, p.background,
                                    p.xStep, p.yStep, p.cycle}),
                  std::vector<int>({c.p.programLines, c.p.character, c.p.foreground, c.p.background,
                                    c.p.xStep, c.p.yStep, c.p.cycle}))
            << '"' << c.line << '"';
    }
}

TEST(LibraryReader, ADamagedFileGivesWhatCouldBeRead) {
    // An object needs its name and its parameter line to be listed, so the lone "B" and the blank
    // last line are dropped. If only program lines are missing, the object stays and programLines
    // tells how many are there, not how many were asked for: B asks for 5 and has 1. All these
    // files set cut.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
        std::vector<size_t> programLines;
    } cases[] = {
        {"program cut short",
         joined({"t", "A", "0,1,1,0,0,0,1", "B", "5,1,1,0,0,0,1", "#end"}),
         {"A", "B"},
         {0, 1}},
        {"name with no parameter line", joined({"t", "A", "0,1,1,0,0,0,1", "B"}), {"A"}, {0}},
        {"a blank line at the end", joined({"t", "A", "0,1,1,0,0,0,1", ""}), {"A"}, {0}},
        {"parameter line cut in the middle", "t\r\nA\r\n1,2", {"A"}, {0}},
        {"a huge line count", joined({"t", "A", "4000000000,1,1,0,0,0,1", "x", "y"}), {"A"}, {2}},
    };
    for (const auto& c : cases) {
        const Library library = parseLibrary(c.bytes);
        EXPECT_EQ(namesOf(library), c.names) << c.what;
        std::vector<size_t> programLines;
        for (const LibraryEntry& entry : library.entries)
            programLines.push_back(entry.programLines);
        EXPECT_EQ(programLines, c.programLines) << c.what;
        EXPECT_TRUE(library.cut) << c.what;
    }
}

TEST(LibraryReader, ACutRecordKeepsTheLinesItHas) {
    // Three lines are promised and two are there, the second without a line end. It still gets its
    // CR in the record, so the length is 3 + 5 = 8.
    const Library library = parseLibrary("t\r\nA\r\n3,1,1,0,0,0,1\r\n@a\r\n#end");
    const world::StatRecord record = libraryRecord(library, library.entries[0]);
    EXPECT_EQ(record.substr(33), "@a\r#end\r");
    EXPECT_EQ(world::statWord(record, world::statfield::PROGRAM_LENGTH), 8);
}

TEST(LibraryReader, LinesEndedByLineFeedsAloneReadTheSame) {
    // The program lines must end in CR in the record whatever ended them in the file.
    const Library library = parseLibrary("t\nGhost\n2,2,20,1,0,0,3\n@Ghost\n#end\n");
    ASSERT_EQ(library.entries.size(), 1u);
    EXPECT_EQ(libraryRecord(library, library.entries[0]).substr(33), "@Ghost\r#end\r");
}

TEST(LibraryReader, AtMost256ObjectsAreListed) {
    std::vector<std::string> lines{"title"};
    // Names count from 1, so the last object kept is "Object 256"; the 44 beyond the limit set
    // cut.
    for (int i = 1; i <= 300; ++i) {
        lines.push_back("Object " + std::to_string(i));
        lines.push_back("0,1,1,0,0,0,1");
    }
    const Library library = parseLibrary(joined(lines));
    ASSERT_EQ(library.entries.size(), MAX_LIBRARY_OBJECTS);
    EXPECT_EQ(library.entries.back().name, "Object 256");
    EXPECT_TRUE(library.cut);
}

TEST(LibraryReader, AProgramStaysWithinWhatItsLengthFieldCanSay) {
    // 1000 lines of 40 characters: 41 000 bytes with their line ends.
    std::vector<std::string> lines{"title", "Big", "1000,1,1,0,0,0,1"};
    // With its CR each line takes 41 bytes. 799 lines make 32759, and one more would make 32800,
    // past the 32767 that a signed length word holds, so the program stops at a line's end below
    // the limit.
    lines.insert(lines.end(), 1000, std::string(40, 'a'));
    const Library library = parseLibrary(joined(lines));
    const world::StatRecord record = libraryRecord(library, library.entries[0]);
    const size_t program = record.size() - 33;
    EXPECT_EQ(program, 799u * 41) << "whole lines only, at most 32767 bytes";
    EXPECT_EQ(world::statWord(record, world::statfield::PROGRAM_LENGTH), static_cast<int>(program));
}

}  // namespace
