// The map tool in the test program: where the boards' pictures go at each scale, the arrows and
// passage lines between them, what it lists and writes, what it refuses, and damaged worlds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixtures.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace cli_test;
using ::testing::HasSubstr;
using testing_support::BoardSpec;
using testing_support::WorldSpec;

using world::SOLID_WALL;
// The picture is searched for these exact values, so each must differ from the others. Brown, cyan
// and green are the walls of the three boards (attributes 0x06, 0x03 and 0x02), light blue is the
// passage (0x09), and light green and light red are the arrows.
constexpr Rgb BROWN{0xAA, 0x55, 0x00};
constexpr Rgb CYAN{0x00, 0xAA, 0xAA};
constexpr Rgb GREEN{0x00, 0xAA, 0x00};
constexpr Rgb LIGHT_GREEN{0x55, 0xFF, 0x55};
constexpr Rgb LIGHT_RED{0xFF, 0x55, 0x55};
constexpr Rgb LIGHT_BLUE{0x55, 0x55, 0xFF};

// A board of solid walls in one colour, with the tiles given on top.
BoardSpec wallBoard(const std::string& title, uint8_t colour, std::vector<Tile> tiles = {},
                    std::vector<std::string> stats = {}) {
    // The stat at (30, 13) is put first, as the player's, and those given follow it. A passage's
    // stat must not take the first slot, which is not searched for passages.
    BoardSpec board;
    board.title = title;
    board.runs = runsWith(tiles, SOLID_WALL, colour);
    board.stats = {statAt(30, 13)};
    board.stats.insert(board.stats.end(), stats.begin(), stats.end());
    return board;
}

// Board 0 green, board 1 (the start) brown with its east exit to board 2, cyan, whose west exit
// is `back`. A passage at (5, 5) of board 1, light blue, leads to `passageTo`, when given.
std::string mapWorld(uint8_t back = 1, std::optional<uint8_t> passageTo = std::nullopt,
                     std::array<uint8_t, 4> startExits = {0, 0, 0, 2}) {
    WorldSpec spec;
    // Starting at board 1 and not 0 makes the tests tell the starting board from the first in the
    // file: board 1 must get the first cell of the map, though board 0 comes before it.
    spec.startingBoard = 1;
    // A passage needs both halves: the tile at (5, 5) with its colour, and a stat at the same
    // place whose byte 11, as withByte counts, holds the board it leads to.
    BoardSpec start = passageTo ? wallBoard("Brown", 0x06, {{5, 5, PASSAGE, 0x09}},
                                            {withByte(statAt(5, 5), 11, *passageTo)})
                                : wallBoard("Brown", 0x06);
    // Exits are in the order north, south, west, east, so the default {0, 0, 0, 2} is an east exit
    // to board 2, and `back`, third in the list below, is that board's west exit. A `back` of 1
    // makes the two agree, and 0 leaves board 2 without exits.
    start.exits = startExits;
    BoardSpec east = wallBoard("Cyan", 0x03);
    east.exits = {0, 0, back, 0};
    return testing_support::worldFile(
        spec, {testing_support::boardRecord(wallBoard("Green", 0x02)),
               testing_support::boardRecord(start), testing_support::boardRecord(east)});
}

// Both edges belong to the box, hence the + 1: columns 10 to 129 are 120 wide. A box that was not
// filled in has a width of 1 and not 0, so absence is told by left being −1.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The smallest box holding every pixel of the colour; left −1 when there is none.
Box boxOf(const RgbPicture& picture, Rgb colour) {
    Box box;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != colour) continue;
            // Rows are scanned from the top, so the first hit fixes the top edge and the latest
            // hit the bottom one. Left and right can change on any row and need comparing each
            // time; −1 stands for "none yet" and would otherwise win every comparison for the
            // smallest column.
            if (box.left < 0 || x < box.left) box.left = x;
            if (box.top < 0) box.top = y;
            box.right = std::max(box.right, x);
            box.bottom = y;
        }
    return box;
}

// The last row and column are counted too, and an area whose right lies before its left counts 0.
// The area must lie within the picture, as nothing here cuts it to size.
int pixelsOf(const RgbPicture& picture, Rgb colour, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) count += picture.at(x, y) == colour;
    return count;
}

// A set of options for the tool and the size that each board's picture must then have. The name
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct ScaleCase {
    const char* name;
    std::vector<std::string> options;
    int width, height;  // of each board's picture
};

// GoogleTest finds this by the argument's type and uses it to show the parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class MapScales : public ::testing::TestWithParam<ScaleCase> {};

// Board 2 lies east of the start, board 0 (no exit leads there) in the row below; each whole,
// in its own colour, at the size of the scale.
TEST_P(MapScales, PutEachBoardsPictureWhereTheLayoutSaysAtItsSize) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", mapWorld());
    std::vector<std::string> arguments = {"map", "W.ZZT", "-o", "m.png"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const ToolRun run = runTool(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbPicture picture = readPng("m.png");
    // Ends the test here if there is no picture to measure, before the boxes are compared.
    ASSERT_GT(picture.width, 0);
    // Each board is one colour and differs from the arrows, so the box of its colour is the extent
    // of its picture. A stray pixel of that colour anywhere else would widen the box and fail the
    // size check.
    const Box start = boxOf(picture, BROWN);
    const Box east = boxOf(picture, CYAN);
    const Box below = boxOf(picture, GREEN);
    for (const Box& box : {start, east, below}) {
        EXPECT_EQ(box.width(), GetParam().width);
        EXPECT_EQ(box.height(), GetParam().height);
    }
    // Beside means the same top edge with a gap to the left of it, below means the same left edge
    // further down. The gaps' own size is left open, so it can change without breaking this test.
    EXPECT_EQ(east.top, start.top);
    EXPECT_GT(east.left, start.right);
    EXPECT_EQ(below.left, start.left);
    EXPECT_GT(below.top, start.bottom);
    EXPECT_GE(picture.width, east.right + 1);
    EXPECT_GE(picture.height, below.bottom + 1);
    // A board's corners and middle row, where its picture shows walls only.
    for (const Box& box : {start, east, below}) {
        // The colour is taken from the top left corner, so one loop serves all three boards.
        const Rgb colour = picture.at(box.left, box.top);
        EXPECT_EQ(picture.at(box.right, box.bottom), colour);
        // Every pixel of the top row must have the corner's colour. The box alone shows only how
        // far the colour reaches, not that the picture is filled between its edges.
        EXPECT_EQ(pixelsOf(picture, colour, box.left, box.top, box.right, box.top), box.width());
    }
}

// A whole board is 480 by 350 pixels. The widths divide evenly, but the heights do not: a quarter
// of 350 is 87.5 and gives 88, a third is 116.7 and gives 117. The first two cases must agree,
// since 1/4 is the default.
INSTANTIATE_TEST_SUITE_P(Options, MapScales,
                         ::testing::Values(ScaleCase{"aQuarterByDefault", {}, 120, 88},
                                           ScaleCase{"aQuarter", {"--scale", "1/4"}, 120, 88},
                                           ScaleCase{"aThird", {"--scale", "1/3"}, 160, 117},
                                           ScaleCase{"aHalf", {"--scale", "1/2"}, 240, 175},
                                           ScaleCase{"whole", {"--scale", "1"}, 480, 350},
                                           ScaleCase{"twice", {"--scale", "2"}, 960, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapArrows, AreGreenWhereTheExitLeadsBackAndRedWhereItDoesNot) {
    // 1 makes board 2's west exit return to the start, 0 leaves that side without an exit; all
    // else in the world is the same.
    for (const uint8_t back : {1, 0}) {
        SCOPED_TRACE(back ? "leads back" : "does not lead back");
        testing_support::TempDir dir;
        testing_support::writeFile("W.ZZT", mapWorld(back));
        const ToolRun run = runTool({"map", "W.ZZT", "-o", "m.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        const RgbPicture picture = readPng("m.png");
        const Box start = boxOf(picture, BROWN);
        const Box east = boxOf(picture, CYAN);
        // The count covers the gap between the two boards only, from the column after the start's
        // right edge to the one before the next board, so the boards' own pixels cannot add to it.
        const int green =
            pixelsOf(picture, LIGHT_GREEN, start.right + 1, start.top, east.left - 1, start.bottom);
        const int red =
            pixelsOf(picture, LIGHT_RED, start.right + 1, start.top, east.left - 1, start.bottom);
        if (back) {
            // More than 10 pixels shows that something was drawn without fixing the arrow's shape.
            // The other colour must be wholly absent, so that one right arrow beside one wrong one
            // still fails.
            EXPECT_GT(green, 10) << "both arrows";
            EXPECT_EQ(red, 0);
        } else {
            EXPECT_GT(red, 10) << "the east exit's arrow";
            EXPECT_EQ(green, 0) << "board 2's west leads nowhere: no arrow back";
        }
    }
}

// Passage lines are found by colour in the gap between the boards, where neither walls nor the
// passage's own tile can be mistaken for them.
TEST(MapPassages, AreLinesInTheirColourFromTheirCellToTheBoardTheyLeadTo) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", mapWorld(1, 2));
    const ToolRun run = runTool({"map", "W.ZZT", "-o", "m.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbPicture picture = readPng("m.png");
    const Box start = boxOf(picture, BROWN);
    const Box east = boxOf(picture, CYAN);
    // The passage's cell, (5, 5), is a quarter of (36, 63) into the start's picture.
    const int y = start.top + 63 / 4;
    EXPECT_EQ(pixelsOf(picture, LIGHT_BLUE, start.right + 1, y, east.left - 1, y),
              east.left - start.right - 1)
        << "the line crosses the gap to board 2 at the passage's row";
    // Three rows higher there is no light blue at all, so the match above comes from a thin line
    // and not from a filled area.
    EXPECT_EQ(pixelsOf(picture, LIGHT_BLUE, start.right + 1, y - 3, east.left - 1, y - 3), 0);
}

TEST(MapListing, NamesExitsThatDoNotLeadBackAndLinksToMissingBoardsThenThePicture) {
    testing_support::TempDir dir;
    // One world with each kind of remark: a north exit to board 9 and a passage to board 7,
    // neither of which exists, and an east exit to board 2, whose west exit is 0.
    const std::string world = mapWorld(0, 7, {9, 0, 0, 2});
    testing_support::writeFile("W.ZZT", world);
    const ToolRun run = runTool({"map", "W.ZZT"});
    // Links that lead nowhere are remarks and not damage: they go to the standard output, the
    // picture is still drawn, and the status stays 0.
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole text is compared, so the order counts too: exits before passages, then the
    // picture's name last. With no -o, the name is made from the world's, here W-map.png.
    EXPECT_EQ(run.out,
              "board 1 \"Brown\": its north exit leads to board 9, which the world does not have "
              "(it has boards 0 to 2)\n"
              "board 1 \"Brown\": its east exit leads to board 2 \"Cyan\", whose west exit leads "
              "nowhere\n"
              "board 1 \"Brown\": the passage at (5, 5) leads to board 7, which the world does "
              "not have (it has boards 0 to 2)\n"
              "W-map.png\n");
    EXPECT_EQ(readPng("W-map.png").width > 0, true);
    EXPECT_EQ(testing_support::readFile("W.ZZT"), world) << "the world file is never changed";
}

TEST(MapText, AsGraphvizHasANodePerBoardAndAnEdgePerExitAndPassage) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", mapWorld(0, 2, {9, 0, 0, 2}));
    const ToolRun run = runTool({"map", "W.ZZT", "--dot"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The positions follow the grid, with 2 units to a column and 3 to a row. Graphviz counts
    // upwards, so board 0, one row down, is at -3; the ! pins a node to its place. Board 9 does
    // not exist and has no cell, so its node has no position. The passage's colour, #5555FF, is
    // that of attribute 9.
    EXPECT_EQ(run.out,
              "digraph \"TEST\" {\n"
              "  node [shape=box];\n"
              "  b0 [label=\"0\\nGreen\", pos=\"0,-3!\", style=dashed];\n"
              "  b1 [label=\"1\\nBrown\", pos=\"0,0!\", penwidth=3];\n"
              "  b2 [label=\"2\\nCyan\", pos=\"2,0!\"];\n"
              "  b9 [label=\"9\\n(no such board)\", style=dotted];\n"
              "  b1 -> b9 [label=\"north\", color=red];\n"
              "  b1 -> b2 [label=\"east\", color=red];\n"
              "  b1 -> b2 [label=\"passage (5, 5)\", style=dashed, color=\"#5555FF\"];\n"
              "}\n");
}

TEST(MapText, AsJsonHasTheBoardsWithTheirCellsEveryExitAndEveryPassage) {
    testing_support::TempDir dir;
    // Here board 2 leads back, unlike in the Graphviz test, so that the text shows exits that
    // agree as well as one to a missing board.
    testing_support::writeFile("W.ZZT", mapWorld(1, 2, {9, 0, 0, 2}));
    const ToolRun run = runTool({"map", "W.ZZT", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    // For each exit, "back" is where the opposite exit of the board it leads to goes: board 1's
    // east exit gets 1, because board 2's west exit is 1. "agrees" is true when that is the board
    // it came from. For the missing board 9 there is nothing to compare, so both are null and not
    // false.
    EXPECT_EQ(
        run.out,
        "{\"file\": \"W.ZZT\", \"name\": \"TEST\", \"startingBoard\": 1, \"columns\": 2, "
        "\"rows\": 2,\n"
        "\"boards\": [\n"
        "  {\"number\": 0, \"title\": \"Green\", \"column\": 0, \"row\": 1, \"placement\": "
        "\"not-reached\", \"damaged\": null},\n"
        "  {\"number\": 1, \"title\": \"Brown\", \"column\": 0, \"row\": 0, \"placement\": "
        "\"start\", \"damaged\": null},\n"
        "  {\"number\": 2, \"title\": \"Cyan\", \"column\": 1, \"row\": 0, \"placement\": "
        "\"by-exit\", \"damaged\": null}\n"
        "],\n"
        "\"exits\": [\n"
        "  {\"from\": 1, \"side\": \"north\", \"to\": 9, \"missing\": true, \"agrees\": null, "
        "\"back\": null, \"beside\": false},\n"
        "  {\"from\": 1, \"side\": \"east\", \"to\": 2, \"missing\": false, \"agrees\": true, "
        "\"back\": 1, \"beside\": true},\n"
        "  {\"from\": 2, \"side\": \"west\", \"to\": 1, \"missing\": false, \"agrees\": true, "
        "\"back\": 2, \"beside\": true}\n"
        "],\n"
        "\"passages\": [\n"
        "  {\"from\": 1, \"x\": 5, \"y\": 5, \"colour\": 9, \"to\": 2, \"missing\": false}\n"
        "]}\n");
}

TEST(MapText, GoesToTheFileNamedAfterDashO) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", mapWorld());
    for (const char* form : {"--dot", "--json"}) {
        // With -o, the standard output names the file in place of holding the text.
        const ToolRun toFile = runTool({"map", "W.ZZT", form, "-o", "map.txt"});
        EXPECT_EQ(toFile.status, 0) << toFile.err;
        EXPECT_EQ(toFile.out, "map.txt\n");
        // The same command without -o serves as the expected text, so this holds whatever the
        // format is; the tests above fix the format itself.
        EXPECT_EQ(testing_support::readFile("map.txt"), runTool({"map", "W.ZZT", form}).out);
    }
}

// Arguments that the tool must turn down and a part of the message it must give.
struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;  // after "map"
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class MapRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MapRefusal, SaysWhyWithStatusTwoAndWritesNothing) {
    testing_support::TempDir dir;
    const std::string world = mapWorld();
    testing_support::writeFile("W.ZZT", world);
    std::vector<std::string> arguments = {"map"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.status, 2);
    // Only a part of the message is compared, so its wording around the part can change, while the
    // standard output must be wholly empty.
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing_support::readFile("W.ZZT"), world);
    // Looks at all that lies in the folder, so a half-written picture or a temporary file left
    // behind fails the test, whatever its name.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "W.ZZT") << "nothing else is written";
}

// X.ZZT does not exist, so the count of worlds has to be refused before a missing file is. In
// textOverTheWorldFile the two names differ in case and in the leading ./, so the tool has to see
// that they mean one file; comparing the names as text would let the world be overwritten. The
// message repeats the name as it was given for the output.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, MapRefusal,
    ::testing::Values(
        RefusalCase{"noWorld", {}, "name the world file"},
        RefusalCase{"twoWorlds", {"W.ZZT", "X.ZZT"}, "one world at a time"},
        RefusalCase{"unknownOption", {"W.ZZT", "--all"}, "unknown option --all"},
        RefusalCase{"dotAndJson", {"W.ZZT", "--dot", "--json"}, "cannot go together"},
        RefusalCase{"missingValue", {"W.ZZT", "--scale"}, "--scale needs a value"},
        RefusalCase{"scaleZero", {"W.ZZT", "--scale", "0"}, "--scale takes a whole number"},
        RefusalCase{"scaleNine", {"W.ZZT", "--scale", "9"}, "--scale takes a whole number"},
        RefusalCase{"aNinth", {"W.ZZT", "--scale", "1/9"}, "or 1/2 to 1/8"},
        RefusalCase{"threeQuarters", {"W.ZZT", "--scale", "3/4"}, "or 1/2 to 1/8"},
        RefusalCase{"overTheWorldFile", {"W.ZZT", "-o", "W.ZZT"}, "W.ZZT is the world file itself"},
        RefusalCase{"textOverTheWorldFile",
                    {"w.zzt", "--json", "-o", "./W.ZZT"},
                    "./W.ZZT is the world file itself"},
        RefusalCase{"intoAMissingFolder",
                    {"W.ZZT", "-o", "nowhere/m.png"},
                    "nowhere/m.png cannot be written"},
        RefusalCase{"aMissingWorld",
                    {"GONE.ZZT"},
                    "GONE.ZZT: cannot read the world: there is no such file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sixteen boards at eight times the screen's size would take over 200 million pixels.
TEST(MapSize, ThatWouldBeTooLargeIsRefusedBeforeItIsDrawn) {
    testing_support::TempDir dir;
    // At eight times the size a board is 3840 by 2800 pixels, about 10.8 million, so sixteen of
    // them alone come to 172 million, past the limit of 100 million before any gap is counted.
    const std::vector<std::string> boards(16, testing_support::boardRecord(wallBoard("B", 0x06)));
    testing_support::writeFile("W.ZZT", testing_support::worldFile(WorldSpec{}, boards));
    const ToolRun run = runTool({"map", "W.ZZT", "--scale", "8", "-o", "m.png"});
    EXPECT_EQ(run.status, 2);
    // The size in the message lies between the two parts that are checked, so a change to the gaps
    // does not break the test.
    EXPECT_THAT(run.err, HasSubstr("W.ZZT: the map would be "));
    EXPECT_THAT(run.err, HasSubstr("pixels, more than the 100 million a map may have: choose a "
                                   "smaller --scale"));
    EXPECT_FALSE(fs::exists("m.png"));
    // The same world passes at scale 1, where the sixteen boards take about 2.7 million pixels, so
    // the refusal came from the size and not from something in the world.
    EXPECT_EQ(runTool({"map", "W.ZZT", "--scale", "1", "-o", "m.png"}).status, 0)
        << "at the screen's size it is drawn";
}

// Board 1 of three cannot be read: the picture and the text still show every board, board 1
// as damaged, and the status is 2.
TEST(MapDamage, DrawsWhatItCanReadAndEndsWithStatusTwo) {
    testing_support::TempDir dir;
    // The first 56 bytes keep the title, so the messages can still name the board, but not all its
    // tiles.
    std::string cut = testing_support::boardRecord(wallBoard("Cut", 0x03)).substr(0, 56);
    // The record starts with its length, low byte first, not counting those two bytes: 56 − 2 =
    // 54. With the length corrected the next record is still found where it begins, so the damage
    // stays within board 1.
    cut[0] = static_cast<char>(cut.size() - 2);
    cut[1] = 0;
    BoardSpec title = wallBoard("Title", 0x06);
    // The east exit of board 0 gives the damaged board its cell: its own exits cannot be read, but
    // the links of others to it can.
    title.exits = {0, 0, 0, 1};
    testing_support::writeFile(
        "D.ZZT", testing_support::worldFile(
                     WorldSpec{}, {testing_support::boardRecord(title), cut,
                                   testing_support::boardRecord(wallBoard("After", 0x02))}));
    const ToolRun picture = runTool({"map", "D.ZZT", "-o", "m.png"});
    // Status 2 does not mean here that nothing was written: the picture is named on the standard
    // output and the damage on the error output.
    EXPECT_EQ(picture.status, 2);
    EXPECT_EQ(picture.out, "m.png\n");
    EXPECT_EQ(picture.err,
              "quillan map: D.ZZT: the world is damaged: board 1 \"Cut\" cannot be read: its "
              "tiles run past the end of the board\n");
    const RgbPicture drawn = readPng("m.png");
    // 120 is a quarter of 480, the width of a whole board at the default scale.
    EXPECT_EQ(boxOf(drawn, BROWN).width(), 120) << "board 0 is drawn";
    EXPECT_EQ(boxOf(drawn, GREEN).width(), 120) << "board 2 is drawn";
    EXPECT_EQ(boxOf(drawn, CYAN).left, -1) << "board 1 is not";

    const ToolRun json = runTool({"map", "D.ZZT", "--json"});
    EXPECT_EQ(json.status, 2);
    EXPECT_THAT(json.out, HasSubstr("\"title\": \"Cut\", \"column\": 1, \"row\": 0, "
                                    "\"placement\": \"by-exit\", \"damaged\": \"its tiles run "
                                    "past the end of the board\"}"));
    // The board exists, so "missing" is false, but its west exit cannot be read, so whether it
    // leads back is null and not false. It still counts as beside, since it was placed by this
    // very exit.
    EXPECT_THAT(json.out, HasSubstr("{\"from\": 0, \"side\": \"east\", \"to\": 1, \"missing\": "
                                    "false, \"agrees\": null, \"back\": null, \"beside\": true}"));
}

}  // namespace
