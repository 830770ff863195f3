// The help file reader: text lines, labels, kinds, links, sections and where the viewer rests.
#include "program_editor/language/help_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace program_editor;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Field;
using ::testing::Optional;

// The last line gets an end too, so a file with an unended last line has to be written out by
// hand.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

auto labelled(const std::string& name, int line) {
    return AllOf(Field(&HelpLabel::name, name), Field(&HelpLabel::line, line));
}

TEST(HelpReader, LabelsAreNotTextLinesAndNameTheNextTextLine) {
    const HelpText help = parseHelpText(joined(
        {"$Index", ">keys;Keys", "#END", ":keys", ":keyboard", "Some text", "#END", ":end"}));
    EXPECT_THAT(help.lines, ElementsAre("$Index", ">keys;Keys", "#END", "Some text", "#END"));
    EXPECT_THAT(help.labels,
                ElementsAre(labelled("keys", 3), labelled("keyboard", 3), labelled("end", 5)));
    EXPECT_FALSE(help.cut);
}

TEST(HelpReader, EveryLineEndAndAnUnendedLastLine) {
    // CR LF must count as one end, or "a\r\nb" would gain an empty line between its two. An end
    // closes a line and does not open another, so "a\r\nb\r\n" has two lines, not three, and an
    // empty file has none.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF alone", "a\nb\n", {"a", "b"}},
        {"CR alone", "a\rb", {"a", "b"}},
        {"no end on the last line", "a\r\nb", {"a", "b"}},
        {"empty lines are text", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"empty file", "", {}},
        {"byte 26 is text", "a\x1A\r\n", {"a\x1A"}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(parseHelpText(c.bytes).lines, ElementsAreArray(c.lines)) << c.what;
}

TEST(HelpReader, KeepsWhatFitsInTheLimits) {
    // The 2100 lines overrun the limit of 2049, so the last one kept has index 2048. The label
    // comes after all of them and must be dropped, as it would point past the kept text.
    std::vector<std::string> lines;
    for (int i = 0; i < 2100; ++i) lines.push_back("line " + std::to_string(i));
    lines.push_back(":after");
    HelpText help = parseHelpText(joined(lines));
    EXPECT_EQ(help.lines.size(), MAX_HELP_LINES);
    EXPECT_EQ(help.lines.back(), "line 2048");
    EXPECT_TRUE(help.labels.empty()) << "a label past the kept lines names nothing";
    EXPECT_TRUE(help.cut);

    // The two limits work apart: of 1030 labels the first 1025 stay, l0 to l1024, and the text
    // line after them is still read. Either overrun sets cut.
    std::vector<std::string> labels;
    for (int i = 0; i < 1030; ++i) labels.push_back(":l" + std::to_string(i));
    labels.push_back("text");
    help = parseHelpText(joined(labels));
    EXPECT_EQ(help.labels.size(), MAX_HELP_LABELS);
    EXPECT_EQ(help.labels.back().name, "l1024");
    EXPECT_THAT(help.lines, ElementsAre("text"));
    EXPECT_TRUE(help.cut);
}

TEST(HelpReader, TheFirstCharacterDecidesTheKind) {
    // A section end must be the whole line, in any case: one space before or after it makes the
    // line plain. Headings and links need just their first character, even with nothing behind it.
    const struct {
        const char* line;
        HelpLineKind kind;
    } cases[] = {
        {"#END", HelpLineKind::SECTION_END},
        {"#end", HelpLineKind::SECTION_END},
        {"#eNd", HelpLineKind::SECTION_END},
        {"#END ", HelpLineKind::PLAIN},
        {"#ENDS", HelpLineKind::PLAIN},
        {" #END", HelpLineKind::PLAIN},
        {"$Heading", HelpLineKind::HEADING},
        {"$", HelpLineKind::HEADING},
        {">a;b", HelpLineKind::LINK},
        {">", HelpLineKind::LINK},
        {"", HelpLineKind::PLAIN},
        {"plain $ > text", HelpLineKind::PLAIN},
        {"#give ammo 5", HelpLineKind::PLAIN},
    };
    for (const auto& c : cases) EXPECT_EQ(helpLineKind(c.line), c.kind) << '"' << c.line << '"';
}

TEST(HelpReader, LinksSplitAtTheFirstSemicolon) {
    // Without a semicolon the same words serve as target and text. With one, either side may be
    // empty, and later semicolons belong to the text.
    const struct {
        const char* line;
        const char* target;
        const char* text;
    } cases[] = {
        {">keys;Keys", "keys", "Keys"}, {">a;b;c", "a", "b;c"},       {">;text", "", "text"},
        {">target;", "target", ""},     {">whole", "whole", "whole"}, {">", "", ""},
    };
    for (const auto& c : cases) {
        const HelpLink link = helpLink(c.line);
        EXPECT_EQ(link.target, c.target) << c.line;
        EXPECT_EQ(link.text, c.text) << c.line;
    }
}

TEST(HelpReader, LabelsMatchExactlyAndTheFirstOfTwoWins) {
    const HelpText help = parseHelpText(joined({":keys", "one", ":Keys", "two", ":keys", "three"}));
    EXPECT_THAT(findLabel(help, "keys"), Optional(0));
    EXPECT_THAT(findLabel(help, "Keys"), Optional(1));
    EXPECT_EQ(findLabel(help, "KEYS"), std::nullopt);
    EXPECT_EQ(findLabel(help, "keys "), std::nullopt);
}

TEST(HelpReader, SectionsLieBetweenSectionEnds) {
    //                                     0     1     2       3     4     5       6
    const HelpText help = parseHelpText(joined({"a0", "a1", "#END", "b3", "b4", "#end", "c6"}));
    const struct {
        int line;
        int first;
        int last;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {3, 3, 4}, {4, 3, 4}, {6, 6, 6}};
    for (const auto& c : cases) {
        const HelpSection section = sectionAround(help, c.line);
        EXPECT_EQ(section.first, c.first) << c.line;
        EXPECT_EQ(section.last, c.last) << c.line;
    }
}

TEST(HelpReader, TheViewerNeverRestsOnASectionEnd) {
    const HelpText help = parseHelpText(joined({"#END", "a", "#END", "#END", "b", "#END"}));
    // The search goes forward first: from 2 it passes the two section ends and rests on 4, not
    // back on 1. From 5 no text follows, so it turns back to 4, and a line past the end, such as
    // 99, lands there too.
    const struct {
        int wanted;
        int rests;
    } cases[] = {{0, 1}, {1, 1}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {99, 4}};
    for (const auto& c : cases)
        EXPECT_THAT(restingLine(help, c.wanted), Optional(c.rests)) << c.wanted;

    // With no line to rest on the answer is empty rather than 0, so callers have to check it
    // before using it as an index.
    EXPECT_EQ(restingLine(parseHelpText(joined({"#END", "#end"})), 0), std::nullopt);
    EXPECT_EQ(restingLine(parseHelpText(""), 0), std::nullopt);
}

}  // namespace
