/*
 * Exercises the round trip between a stat record's program bytes and a list of text lines, and the
 * closing of the record afterwards. A record is 33 fixed bytes followed by the program, in which
 * byte 13 ends a line. Splitting yields the lines plus an overflow, and rebuilding writes both
 * back behind the fixed bytes. Closing works on the record itself and sets its stored program
 * length to the size of the text that remains.
 */
#include "program_editor/language/program_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_builder.h"

namespace {

using program_editor::closeProgramRecord;
using program_editor::rebuildProgramText;
using program_editor::splitProgram;
using testing::ElementsAreArray;
using testing_support::statRecord;

int16_t programLength(const world::StatRecord& record) {
    return world::statWord(record, world::statfield::PROGRAM_LENGTH);
}

TEST(ProgramLines, SplitsAtEveryLineEnd) {
    const struct {
        std::string program;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"\r", {""}},
        {"A\rB\r", {"A", "B"}},
        {"A\rB", {"A", "B"}},  // no final line end
        {"\r\r", {"", ""}},
        {"#end\r\r:touch\r", {"#end", "", ":touch"}},
        {std::string("a\0b\nc\x1A\r", 7), {std::string("a\0b\nc\x1A", 6)}},  // any byte but 13
    };
    for (const auto& c : cases) {
        const program_editor::ProgramLines program = splitProgram(statRecord(1, 1, c.program));
        EXPECT_THAT(program.lines, ElementsAreArray(c.lines)) << testing::PrintToString(c.program);
        EXPECT_EQ(program.overflow, "");
    }
}

TEST(ProgramLines, RebuildingEndsEveryLineAndKeepsTheFixedPart) {
    world::StatRecord record = statRecord(7, 9, "A\rB");
    const std::string fixedPart = record.substr(0, 33);
    // The old text "A\rB" had no final line end, but the rebuilt one gets it: three lines give
    // three ends, and the empty middle line shows up as two in a row.
    rebuildProgramText(record, {{"#end", "", "x"}, ""});
    EXPECT_EQ(record, fixedPart + "#end\r\rx\r");
}

TEST(ProgramLines, AProgramPastTheLineLimitKeepsItsTailByteForByte) {
    std::string program;
    for (int i = 0; i < 1030; ++i) program += "line " + std::to_string(i) + "\r";
    program += "no line end";
    const world::StatRecord original = statRecord(1, 1, program);
    const program_editor::ProgramLines split = splitProgram(original);
    ASSERT_EQ(split.lines.size(), 1024u);
    EXPECT_EQ(split.lines.back(), "line 1023");
    EXPECT_EQ(split.overflow,
              "line 1024\rline 1025\rline 1026\rline 1027\rline 1028\rline "
              "1029\rno line end");
    world::StatRecord rebuilt = original;
    rebuildProgramText(rebuilt, split);
    EXPECT_EQ(rebuilt, original);
}

TEST(ProgramLines, ClosingCountsTheTextAndDropsAOneEmptyLineProgram) {
    const struct {
        std::string program;
        std::string closedProgram;
    } cases[] = {
        {"", ""}, {"\r", ""}, {"\r\r", "\r\r"}, {"x\r", "x\r"}, {"A\rB", "A\rB"},
    };
    for (const auto& c : cases) {
        world::StatRecord record = statRecord(3, 4, c.program, 999);
        // Compares 23 bytes and not 33, because closing writes the length word, which lies beyond
        // them.
        const std::string fixedPart = record.substr(0, 23);
        closeProgramRecord(record);
        EXPECT_EQ(record.substr(33), c.closedProgram) << testing::PrintToString(c.program);
        EXPECT_EQ(programLength(record), static_cast<int16_t>(c.closedProgram.size()));
        EXPECT_EQ(record.substr(0, 23), fixedPart);
    }
}

}  // namespace
