// The render tool in the test program: pictures of the size asked for, cells drawn in the
// glyphs and colours of the font (blinking ones in their visible phase), the world's own font,
// and the files it writes or refuses to write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixtures.h"
#include "font/glyphs/font_file.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace cli_test;
using ::testing::HasSubstr;
using testing_support::BoardSpec;
using testing_support::WorldSpec;

using world::LINE;
using world::SOLID_WALL;
constexpr uint8_t TEXT_ON_DARK_GREY = 54;  // white on background 8: the attribute blinks

// Board 0 a title screen, board 1 (the start) the cells the picture tests look at.
std::string pictureWorld(const std::string& fontField = {}) {
    // The world of all the tests here on whole worlds. An empty fontField names no font, so the
    // standard one is used.
    WorldSpec spec;
    spec.startingBoard = 1;
    spec.fontField = fontField;
    // Tiles are given as x, y, element and colour, while the cells checked later are row before
    // column: the Line at {10, 5} is the cell {5, 10}. For the text tile the last byte is the
    // character and the element sets the colours, so 'A' is drawn with 0x8F.
    const BoardSpec start = playableBoard("Start", {{10, 5, LINE, 0x0A},
                                                    {1, 1, SOLID_WALL, 0x9E},
                                                    {20, 7, TEXT_ON_DARK_GREY, 'A'},
                                                    {60, 25, SOLID_WALL, 0x4C}});
    return testing_support::worldFile(spec, {testing_support::boardRecord(playableBoard("Title")),
                                             testing_support::boardRecord(start)});
}

// Options for the tool and the size of the whole picture they must lead to.
struct SizeCase {
    const char* name;
    std::vector<std::string> options;
    int width, height;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class RenderSize : public ::testing::TestWithParam<SizeCase> {};

// A cell is 8 by 14 pixels: a board of 60 by 25 cells is 480 by 350, and with the sidebar the
// screen of 80 columns is 640 wide. The scale multiplies both sides, so the sidebar at scale 2
// gives 1280 by 700.
TEST_P(RenderSize, IsThatOfTheBoardOrTheScreenTimesTheScale) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", pictureWorld());
    std::vector<std::string> arguments = {"render", "W.ZZT", "-o", "p.png"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const ToolRun run = runTool(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbPicture picture = readPng("p.png");
    EXPECT_EQ(picture.width, GetParam().width);
    EXPECT_EQ(picture.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RenderSize,
    ::testing::Values(SizeCase{"board", {}, 480, 350}, SizeCase{"sidebar", {"--sidebar"}, 640, 350},
                      SizeCase{"scale3", {"--scale", "3"}, 1440, 1050},
                      SizeCase{"sidebarScale2", {"--sidebar", "--scale", "2"}, 1280, 700}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell of the screen, counted from 1, with the character and attribute it must show. The high
// four bits of the attribute are the background and the low four the foreground, and the top bit
// makes it blink: 0x9E is yellow on blue, blinking, since 0x9 is the blink bit and blue.
struct DrawnCell {
    int row, col;
    uint8_t ch, attr;
};

// The cells of the start board, as the editor draws them, by the rules of its renderer.
const DrawnCell START_CELLS[] = {
    {13, 30, 2, 0x1F},    // the player
    {5, 10, 249, 0x0A},   // a Line with no Line beside it
    {1, 1, 219, 0x9E},    // a blinking wall, in its visible phase
    {7, 20, 'A', 0x8F},   // text whose attribute blinks
    {25, 60, 219, 0x4C},  // the last tile
    {12, 40, 0, 0x00},    // empty
};

TEST(RenderCells, ShowTheGlyphsOfTheStandardFontInTheirColours) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", pictureWorld());
    // Scale 2 is checked as well, because there each pixel of a glyph has to become a block of
    // pixels at the right place.
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const ToolRun run =
            runTool({"render", "W.ZZT", "--scale", std::to_string(scale), "-o", "p.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        const RgbPicture picture = readPng("p.png");
        for (const DrawnCell& c : START_CELLS)
            EXPECT_EQ(cellMismatch(picture, scale, c.row, c.col, c.ch, c.attr, standardFontBytes()),
                      "")
                << "cell at row " << c.row << ", column " << c.col;
    }
}

TEST(RenderCells, TheSidebarTakesColumns61To80) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", pictureWorld());
    const ToolRun run = runTool({"render", "W.ZZT", "--sidebar", "-o", "p.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbPicture picture = readPng("p.png");
    const FontBytes font = standardFontBytes();
    // The first, a middle and the last row and column of the sidebar. The cells are blanks, so
    // what is compared is their background colour.
    for (const int row : {1, 13, 25})
        for (const int col : {61, 70, 80})
            EXPECT_EQ(cellMismatch(picture, 1, row, col, ' ', SIDEBAR_MARK, font), "")
                << row << ", " << col;
    // The last tile of the board touches the sidebar, so a sidebar that began one column early
    // would cover it.
    EXPECT_EQ(cellMismatch(picture, 1, 25, 60, 219, 0x4C, font), "") << "the board beside it";
}

// A font whose every glyph is the same stripes, unlike any glyph of the standard font.
font::Font stripedFont() {
    font::Font font{};
    // Each byte is one row of 8 pixels, and a glyph has 14 rows. As 14 is even, every glyph begins
    // at an even index with 0x0F, which makes them all alike: right half, left half, and so on
    // down.
    for (size_t i = 0; i < font.size(); ++i) font[i] = (i % 2) ? 0xF0 : 0x0F;
    return font;
}

// The world lies in a folder below the current one and its font next to it, so a font looked for
// in the current folder would not be found.
TEST(RenderFont, IsTheWorldsOwnWhenItNamesOneBesideIt) {
    testing_support::TempDir dir;
    fs::create_directory("worlds");
    testing_support::writeFile("worlds/W.ZZT", pictureWorld("F.COM"));
    ASSERT_TRUE(font::writeFontFile("worlds/F.COM", stripedFont()));
    const ToolRun run = runTool({"render", "worlds/W.ZZT", "-o", "p.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const font::Font striped = stripedFont();
    // The tool's font type and the one cellMismatch takes are different types, so the bytes are
    // copied across.
    FontBytes stripes{};
    std::copy(striped.begin(), striped.end(), stripes.begin());
    // The cell is the player's, character 2. In the standard font its glyph is not stripes, so the
    // match shows that the world's font was used.
    EXPECT_EQ(cellMismatch(readPng("p.png"), 1, 13, 30, 2, 0x1F, stripes), "");
}

TEST(RenderFont, IsTheStandardOneWhenTheWorldsCannotBeReadAndTheMessageSaysSo) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", pictureWorld("GONE.COM"));
    const ToolRun run = runTool({"render", "W.ZZT", "-o", "p.png"});
    // A font that is not there is a warning and not damage: the picture is drawn, the status stays
    // 0, and the message goes to the error output.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("the world's font file GONE.COM cannot be read; the boards are "
                                   "drawn in the standard font"));
    EXPECT_EQ(cellMismatch(readPng("p.png"), 1, 13, 30, 2, 0x1F, standardFontBytes()), "");
}

// The files in `written` must be in the order the tool makes them, since the list is compared with
// its output line by line.
struct OutputCase {
    const char* name;
    std::vector<std::string> arguments;  // after "render W.ZZT"
    std::vector<std::string> written;    // the files, as the tool names them on its output
};

void PrintTo(const OutputCase& c, std::ostream* out) {
    *out << c.name;
}

class RenderOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RenderOutput, WritesThePicturesWhereAsked) {
    testing_support::TempDir dir;
    const std::string world = pictureWorld();
    testing_support::writeFile("W.ZZT", world);
    // Lets the intoAFolder case name a folder that is there already. The folder named new is left
    // out on purpose of the case, which expects the tool to make it.
    fs::create_directory("pictures");
    std::vector<std::string> arguments = {"render", "W.ZZT"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string listed;
    for (const std::string& file : GetParam().written) {
        listed += file + "\n";
        // Every file named must be a picture of the board's full width, so a name on the output
        // without a file behind it fails.
        EXPECT_EQ(readPng(file).width, 480) << file;
    }
    EXPECT_EQ(run.out, listed);
    EXPECT_EQ(testing_support::readFile("W.ZZT"), world) << "the world file is never changed";
}

// Board 1 is the starting board, hence W-1.png when no board is chosen. With -o, a folder that
// exists gets the picture under its usual name, while another name is taken as the file's, as
// title.png is.
INSTANTIATE_TEST_SUITE_P(
    Files, RenderOutput,
    ::testing::Values(
        OutputCase{"theStartingBoardBesideTheCurrentFolder", {}, {"W-1.png"}},
        OutputCase{"aChosenBoardToAFile", {"--board", "0", "-o", "title.png"}, {"title.png"}},
        OutputCase{"intoAFolder", {"-o", "pictures"}, {"pictures/W-1.png"}},
        OutputCase{"everyBoardHere", {"--all"}, {"W-0.png", "W-1.png"}},
        OutputCase{
            "everyBoardIntoANewFolder", {"--all", "-o", "new"}, {"new/W-0.png", "new/W-1.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

// This type lies in an unnamed namespace, so it can have the same name as the one in the map
// tool's tests without the two clashing in one program.
struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RenderRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RenderRefusal, SaysWhyWithStatusTwoAndWritesNothing) {
    testing_support::TempDir dir;
    const std::string world = pictureWorld();
    testing_support::writeFile("W.ZZT", world);
    // A file that is no folder, for the case that asks for every board to go into it. It is there
    // in all the cases, and its content is compared afterwards to show that it was not
    // overwritten.
    testing_support::writeFile("taken.txt", "x");
    std::vector<std::string> arguments = {"render"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing_support::readFile("W.ZZT"), world);
    EXPECT_EQ(testing_support::readFile("taken.txt"), "x");
    // The folder holds two files from the start, so the search is for pictures only.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_NE(entry.path().extension(), ".png") << entry.path();
}

// The world has two boards, so board 5 is a well-formed number that only the world itself can rule
// out, unlike x, which is refused as not being a number. The case with w.zzt and ./W.ZZT needs the
// two names to be recognised as one file despite their spelling.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RenderRefusal,
    ::testing::Values(
        RefusalCase{"noWorld", {}, "name the world file"},
        RefusalCase{"twoWorlds", {"W.ZZT", "X.ZZT"}, "one world at a time"},
        RefusalCase{"unknownOption", {"W.ZZT", "--frob"}, "unknown option --frob"},
        RefusalCase{"missingValue", {"W.ZZT", "-o"}, "-o needs a value"},
        RefusalCase{"boardNotANumber", {"W.ZZT", "--board", "x"}, "--board takes a board number"},
        RefusalCase{
            "scaleZero", {"W.ZZT", "--scale", "0"}, "--scale takes a whole number from 1 to 8"},
        RefusalCase{
            "scaleNine", {"W.ZZT", "--scale", "9"}, "--scale takes a whole number from 1 to 8"},
        RefusalCase{"boardAndAll", {"W.ZZT", "--all", "--board", "1"}, "cannot go together"},
        RefusalCase{"noSuchBoard",
                    {"W.ZZT", "--board", "5"},
                    "W.ZZT: the world has no board 5; its boards are 0 to 1"},
        RefusalCase{
            "allIntoAFile", {"W.ZZT", "--all", "-o", "taken.txt"}, "taken.txt is not a folder"},
        RefusalCase{"overTheWorldFile", {"W.ZZT", "-o", "W.ZZT"}, "W.ZZT is the world file itself"},
        RefusalCase{"overTheWorldFileNamedInAnotherCase",
                    {"w.zzt", "-o", "./W.ZZT"},
                    "./W.ZZT is the world file itself"},
        RefusalCase{"intoAMissingFolder",
                    {"W.ZZT", "-o", "nowhere/p.png"},
                    "nowhere/p.png cannot be written"},
        RefusalCase{"aMissingWorld",
                    {"GONE.ZZT"},
                    "GONE.ZZT: cannot read the world: there is no such file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderDamage, DrawsEveryBoardThatDecodesAndEndsWithStatusTwo) {
    testing_support::TempDir dir;
    std::string cut = testing_support::boardRecord(playableBoard("Cut")).substr(0, 56);
    // The length at the front is set to the 54 bytes that follow it, so the reader still finds
    // board 2 after the cut record.
    cut[0] = static_cast<char>(cut.size() - 2);
    cut[1] = 0;
    WorldSpec spec;
    testing_support::writeFile(
        "D.ZZT",
        testing_support::worldFile(spec, {testing_support::boardRecord(playableBoard("Title")), cut,
                                          testing_support::boardRecord(playableBoard("After"))}));
    const ToolRun all = runTool({"render", "D.ZZT", "--all"});
    EXPECT_EQ(all.status, 2);
    // Board 1 gets no file and no line, and board 2 keeps its own number in D-2.png and does not
    // move up.
    EXPECT_EQ(all.out, "D-0.png\nD-2.png\n");
    EXPECT_EQ(all.err,
              "quillan render: D.ZZT: the world is damaged: board 1 \"Cut\" cannot be read: its "
              "tiles run past the end of the board\n");
    const ToolRun damaged = runTool({"render", "D.ZZT", "--board", "1"});
    EXPECT_EQ(damaged.status, 2);
    // Asked for by itself, the damaged board gets a message of its own, shorter than the one about
    // the whole world.
    EXPECT_EQ(damaged.err,
              "quillan render: D.ZZT: board 1 cannot be read: its tiles run past the end of the "
              "board\n");
    EXPECT_FALSE(fs::exists("D-1.png"));
    // A sound board from a damaged world is drawn and named as usual, so a script cannot take
    // status 2 to mean that no picture was made.
    const ToolRun beside = runTool({"render", "D.ZZT", "--board", "2"});
    EXPECT_EQ(beside.status, 2) << "the world is not whole";
    EXPECT_EQ(beside.out, "D-2.png\n") << "though the board asked for is drawn";
}

}  // namespace
