// The map tool in the test program: where the boards' pictures go at each scale, the arrows and
// passage lines between them, what it lists and writes, what it refuses, and damaged worlds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "cli/map_graph.h"
#include "cli/map_picture.h"
#include "cli_fixtures.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace cli_test;
using ::testing::HasSubstr;
using testing_support::BoardSpec;
using testing_support::WorldSpec;

constexpr uint8_t SOLID = 21;
constexpr Rgb BROWN{0xAA, 0x55, 0x00};
constexpr Rgb CYAN{0x00, 0xAA, 0xAA};
constexpr Rgb GREEN{0x00, 0xAA, 0x00};
constexpr Rgb LIGHT_GREEN{0x55, 0xFF, 0x55};
constexpr Rgb LIGHT_RED{0xFF, 0x55, 0x55};
constexpr Rgb LIGHT_BLUE{0x55, 0x55, 0xFF};

// A board of solid walls in one colour, with the tiles given on top.
BoardSpec wallBoard(const std::string& title, uint8_t colour, std::vector<Tile> tiles = {},
                    std::vector<std::string> stats = {}) {
    BoardSpec board;
    board.title = title;
    board.runs = runsWith(tiles, SOLID, colour);
    board.stats = {statAt(30, 13)};
    board.stats.insert(board.stats.end(), stats.begin(), stats.end());
    return board;
}

// Board 0 green, board 1 (the start) brown with its east exit to board 2, cyan, whose west exit
// is `back`. A passage at (5, 5) of board 1, light blue, leads to `passageTo`, when given.
std::string mapWorld(uint8_t back = 1, std::optional<uint8_t> passageTo = std::nullopt,
                     std::array<uint8_t, 4> startExits = {0, 0, 0, 2}) {
    WorldSpec spec;
    spec.startingBoard = 1;
    BoardSpec start = passageTo ? wallBoard("Brown", 0x06, {{5, 5, PASSAGE, 0x09}},
                                            {withByte(statAt(5, 5), 11, *passageTo)})
                                : wallBoard("Brown", 0x06);
    start.exits = startExits;
    BoardSpec east = wallBoard("Cyan", 0x03);
    east.exits = {0, 0, back, 0};
    return testing_support::worldFile(
        spec, {testing_support::boardRecord(wallBoard("Green", 0x02)),
               testing_support::boardRecord(start), testing_support::boardRecord(east)});
}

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
            if (box.left < 0 || x < box.left) box.left = x;
            if (box.top < 0) box.top = y;
            box.right = std::max(box.right, x);
            box.bottom = y;
        }
    return box;
}

int pixelsOf(const RgbPicture& picture, Rgb colour, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) count += picture.at(x, y) == colour;
    return count;
}

struct ScaleCase {
    const char* name;
    std::vector<std::string> options;
    int width, height;  // of each board's picture
};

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
    ASSERT_GT(picture.width, 0);
    const Box start = boxOf(picture, BROWN);
    const Box east = boxOf(picture, CYAN);
    const Box below = boxOf(picture, GREEN);
    for (const Box& box : {start, east, below}) {
        EXPECT_EQ(box.width(), GetParam().width);
        EXPECT_EQ(box.height(), GetParam().height);
    }
    EXPECT_EQ(east.top, start.top);
    EXPECT_GT(east.left, start.right);
    EXPECT_EQ(below.left, start.left);
    EXPECT_GT(below.top, start.bottom);
    EXPECT_GE(picture.width, east.right + 1);
    EXPECT_GE(picture.height, below.bottom + 1);
    // A board's corners and middle row, where its picture shows walls only.
    for (const Box& box : {start, east, below}) {
        const Rgb colour = picture.at(box.left, box.top);
        EXPECT_EQ(picture.at(box.right, box.bottom), colour);
        EXPECT_EQ(pixelsOf(picture, colour, box.left, box.top, box.right, box.top), box.width());
    }
}

INSTANTIATE_TEST_SUITE_P(Options, MapScales,
                         ::testing::Values(ScaleCase{"aQuarterByDefault", {}, 120, 88},
                                           ScaleCase{"aQuarter", {"--scale", "1/4"}, 120, 88},
                                           ScaleCase{"aThird", {"--scale", "1/3"}, 160, 117},
                                           ScaleCase{"aHalf", {"--scale", "1/2"}, 240, 175},
                                           ScaleCase{"whole", {"--scale", "1"}, 480, 350},
                                           ScaleCase{"twice", {"--scale", "2"}, 960, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapArrows, AreGreenWhereTheExitLeadsBackAndRedWhereItDoesNot) {
    for (const uint8_t back : {1, 0}) {
        SCOPED_TRACE(back ? "leads back" : "does not lead back");
        testing_support::TempDir dir;
        testing_support::writeFile("W.ZZT", mapWorld(back));
        const ToolRun run = runTool({"map", "W.ZZT", "-o", "m.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        const RgbPicture picture = readPng("m.png");
        const Box start = boxOf(picture, BROWN);
        const Box east = boxOf(picture, CYAN);
        const int green =
            pixelsOf(picture, LIGHT_GREEN, start.right + 1, start.top, east.left - 1, start.bottom);
        const int red =
            pixelsOf(picture, LIGHT_RED, start.right + 1, start.top, east.left - 1, start.bottom);
        if (back) {
            EXPECT_GT(green, 10) << "both arrows";
            EXPECT_EQ(red, 0);
        } else {
            EXPECT_GT(red, 10) << "the east exit's arrow";
            EXPECT_EQ(green, 0) << "board 2's west leads nowhere: no arrow back";
        }
    }
}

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
    EXPECT_EQ(pixelsOf(picture, LIGHT_BLUE, start.right + 1, y - 3, east.left - 1, y - 3), 0);
}

TEST(MapListing, NamesExitsThatDoNotLeadBackAndLinksToMissingBoardsThenThePicture) {
    testing_support::TempDir dir;
    const std::string world = mapWorld(0, 7, {9, 0, 0, 2});
    testing_support::writeFile("W.ZZT", world);
    const ToolRun run = runTool({"map", "W.ZZT"});
    EXPECT_EQ(run.status, 0) << run.err;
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
    testing_support::writeFile("W.ZZT", mapWorld(1, 2, {9, 0, 0, 2}));
    const ToolRun run = runTool({"map", "W.ZZT", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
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
        const ToolRun toFile = runTool({"map", "W.ZZT", form, "-o", "map.txt"});
        EXPECT_EQ(toFile.status, 0) << toFile.err;
        EXPECT_EQ(toFile.out, "map.txt\n");
        EXPECT_EQ(testing_support::readFile("map.txt"), runTool({"map", "W.ZZT", form}).out);
    }
}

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
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing_support::readFile("W.ZZT"), world);
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "W.ZZT") << "nothing else is written";
}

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

// Board 1 of three cannot be read: the picture and the text still show every board, board 1
// as damaged, and the status is 2.
TEST(MapDamage, DrawsWhatItCanReadAndEndsWithStatusTwo) {
    testing_support::TempDir dir;
    std::string cut = testing_support::boardRecord(wallBoard("Cut", 0x03)).substr(0, 56);
    cut[0] = static_cast<char>(cut.size() - 2);
    cut[1] = 0;
    BoardSpec title = wallBoard("Title", 0x06);
    title.exits = {0, 0, 0, 1};
    testing_support::writeFile(
        "D.ZZT", testing_support::worldFile(
                     WorldSpec{}, {testing_support::boardRecord(title), cut,
                                   testing_support::boardRecord(wallBoard("After", 0x02))}));
    const ToolRun picture = runTool({"map", "D.ZZT", "-o", "m.png"});
    EXPECT_EQ(picture.status, 2);
    EXPECT_EQ(picture.out, "m.png\n");
    EXPECT_EQ(picture.err,
              "quillan map: D.ZZT: the world is damaged: board 1 \"Cut\" cannot be read: its "
              "tiles run past the end of the board\n");
    const RgbPicture drawn = readPng("m.png");
    EXPECT_EQ(boxOf(drawn, BROWN).width(), 120) << "board 0 is drawn";
    EXPECT_EQ(boxOf(drawn, GREEN).width(), 120) << "board 2 is drawn";
    EXPECT_EQ(boxOf(drawn, CYAN).left, -1) << "board 1 is not";

    const ToolRun json = runTool({"map", "D.ZZT", "--json"});
    EXPECT_EQ(json.status, 2);
    EXPECT_THAT(json.out, HasSubstr("\"title\": \"Cut\", \"column\": 1, \"row\": 0, "
                                    "\"placement\": \"by-exit\", \"damaged\": \"its tiles run "
                                    "past the end of the board\"}"));
    EXPECT_THAT(json.out, HasSubstr("{\"from\": 0, \"side\": \"east\", \"to\": 1, \"missing\": "
                                    "false, \"agrees\": null, \"back\": null, \"beside\": true}"));
}

// --- Real worlds of the game.

std::vector<fs::path> realWorlds() {
    std::vector<fs::path> worlds;
    std::error_code error;
    for (fs::directory_iterator it(QUILLAN_SHARED_WORLDS, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".ZZT") worlds.push_back(it->path());
    return worlds;
}

// An exit as "from side to" and a passage as "from (x, y) to", in board order.
struct Links {
    std::multiset<std::string> exits;
    std::multiset<std::string> passages;
};

// The world's exits and passages read from each board decoded whole, apart from the map's
// own reader.
Links linksOfDecodedBoards(const std::string& bytes) {
    constexpr const char* SIDES[] = {"north", "south", "west", "east"};
    Links links;
    const auto parsed = world::parseWorldFile(bytes, "W.ZZT");
    if (!parsed) return links;
    for (size_t index = 0; index < parsed->records.size(); ++index) {
        const auto decoded = world::decodeBoardRecord(parsed->records[index]);
        if (!decoded) continue;
        const world::Board& board = decoded->board;
        const std::string from = std::to_string(index);
        for (int side = 0; side < 4; ++side)
            if (board.settings.exits[side] != 0)
                links.exits.insert(from + " " + SIDES[side] + " " +
                                   std::to_string(board.settings.exits[side]));
        for (int slot = 1; slot <= board.statCount; ++slot) {
            const world::StatRecord& stat = *board.stats[slot];
            const int x = world::statByte(stat, world::statfield::X);
            const int y = world::statByte(stat, world::statfield::Y);
            if (x >= 1 && x <= 60 && y >= 1 && y <= 25 &&
                board.element[world::tileIndex(x, y)] == PASSAGE)
                links.passages.insert(from + " (" + std::to_string(x) + ", " + std::to_string(y) +
                                      ") " +
                                      std::to_string(world::statByte(stat, world::statfield::P3)));
        }
    }
    return links;
}

Links linksOfDot(const std::string& dot) {
    Links links;
    const std::regex exit(R"re(b(\d+) -> b(\d+) \[label="(north|south|west|east)")re");
    const std::regex passage(R"re(b(\d+) -> b(\d+) \[label="passage \((\d+), (\d+)\)")re");
    for (std::sregex_iterator it(dot.begin(), dot.end(), exit), end; it != end; ++it)
        links.exits.insert((*it)[1].str() + " " + (*it)[3].str() + " " + (*it)[2].str());
    for (std::sregex_iterator it(dot.begin(), dot.end(), passage), end; it != end; ++it)
        links.passages.insert((*it)[1].str() + " (" + (*it)[3].str() + ", " + (*it)[4].str() +
                              ") " + (*it)[2].str());
    return links;
}

struct JsonExit {
    int from, to;
    std::string side;
    bool beside;
};
struct JsonBoard {
    int column, row;
    std::string placement;
};

Links linksOfJson(const std::string& json, std::vector<JsonExit>& exits,
                  std::map<int, JsonBoard>& boards) {
    Links links;
    const std::regex exit(
        R"re(\{"from": (\d+), "side": "(\w+)", "to": (\d+), [^}]*"beside": (true|false)\})re");
    const std::regex passage(
        R"re(\{"from": (\d+), "x": (\d+), "y": (\d+), "colour": \d+, "to": (\d+))re");
    const std::regex board(
        R"re(\{"number": (\d+), "title": .*, "column": (\d+), "row": (\d+), "placement": "([a-z-]+)")re");
    for (std::sregex_iterator it(json.begin(), json.end(), exit), end; it != end; ++it) {
        links.exits.insert((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
        exits.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[3]), (*it)[2].str(), (*it)[4].str() == "true"});
    }
    for (std::sregex_iterator it(json.begin(), json.end(), passage), end; it != end; ++it)
        links.passages.insert((*it)[1].str() + " (" + (*it)[2].str() + ", " + (*it)[3].str() +
                              ") " + (*it)[4].str());
    for (std::sregex_iterator it(json.begin(), json.end(), board), end; it != end; ++it)
        boards[std::stoi((*it)[1])] = {std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[4].str()};
    return links;
}

// Every exit and passage once in both texts; every exit marked beside has its board on the
// side it names, and every board placed by an exit has such an exit leading to it.
TEST(MapOfRealWorlds, HoldsEveryExitAndPassageOnceAndPlacesNeighboursOnTheirSides) {
    const std::vector<fs::path> worlds = realWorlds();
    if (worlds.empty()) GTEST_SKIP() << "no worlds in " << QUILLAN_SHARED_WORLDS;
    for (const fs::path& path : worlds) {
        SCOPED_TRACE(path.filename().string());
        const Links expected = linksOfDecodedBoards(testing_support::readFile(path.string()));
        ASSERT_FALSE(expected.exits.empty());
        const ToolRun dot = runTool({"map", path.string(), "--dot"});
        ASSERT_EQ(dot.status, 0) << dot.err;
        const Links fromDot = linksOfDot(dot.out);
        EXPECT_EQ(fromDot.exits, expected.exits);
        EXPECT_EQ(fromDot.passages, expected.passages);

        const ToolRun json = runTool({"map", path.string(), "--json"});
        ASSERT_EQ(json.status, 0) << json.err;
        std::vector<JsonExit> exits;
        std::map<int, JsonBoard> boards;
        const Links fromJson = linksOfJson(json.out, exits, boards);
        EXPECT_EQ(fromJson.exits, expected.exits);
        EXPECT_EQ(fromJson.passages, expected.passages);
        const std::map<std::string, std::pair<int, int>> steps = {
            {"north", {0, -1}}, {"south", {0, 1}}, {"west", {-1, 0}}, {"east", {1, 0}}};
        std::set<int> placedBeside;
        for (const JsonExit& exit : exits) {
            if (!exit.beside) continue;
            const JsonBoard& from = boards.at(exit.from);
            const JsonBoard& to = boards.at(exit.to);
            EXPECT_EQ(to.column - from.column, steps.at(exit.side).first) << exit.from;
            EXPECT_EQ(to.row - from.row, steps.at(exit.side).second) << exit.from;
            placedBeside.insert(exit.to);
        }
        for (const auto& [number, board] : boards) {
            if (board.placement == "by-exit") {
                EXPECT_TRUE(placedBeside.contains(number)) << number;
            }
        }
    }
}

// At --scale 1 each board's part of the map is, pixel for pixel, the render tool's picture of
// it: exactly where no passage's line starts or ends, nearly where one does.
TEST(MapOfRealWorlds, ShowsEachBoardAsTheRenderToolDrawsIt) {
    const fs::path timmy = QUILLAN_SHARED_WORLDS "/TIMMY.ZZT";
    if (!fs::exists(timmy)) GTEST_SKIP() << "no " << timmy;
    testing_support::TempDir dir;
    const ToolRun map = runTool({"map", timmy.string(), "--scale", "1", "-o", "m.png"});
    ASSERT_EQ(map.status, 0) << map.err;
    const RgbPicture picture = readPng("m.png");
    std::string error;
    const std::optional<cli::WorldInput> input = cli::readWorld(timmy.string(), error);
    ASSERT_TRUE(input) << error;
    const world_map::WorldLayout layout =
        world_map::layOutWorld(cli::worldLinks(*input), input->world().startingBoard);
    std::set<int> lineEnds;
    for (const world_map::PassageLink& link : layout.passages) {
        lineEnds.insert(link.from);
        lineEnds.insert(link.passage.destination);
    }
    int exact = 0;
    for (int board = 0; board < input->boardCount(); ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        const ToolRun render =
            runTool({"render", timmy.string(), "--board", std::to_string(board), "-o", "b.png"});
        ASSERT_EQ(render.status, 0) << render.err;
        const RgbPicture alone = readPng("b.png");
        const cli::Rect at = cli::boardPictureAt(layout, board, {1, 1});
        ASSERT_EQ(at.width, alone.width);
        ASSERT_EQ(at.height, alone.height);
        int differing = 0;
        for (int y = 0; y < alone.height; ++y)
            for (int x = 0; x < alone.width; ++x)
                differing += picture.at(at.left + x, at.top + y) != alone.at(x, y);
        if (lineEnds.contains(board)) {
            EXPECT_LT(differing, alone.width * alone.height / 100);
        } else {
            EXPECT_EQ(differing, 0);
            ++exact;
        }
    }
    EXPECT_GT(exact, 0);
}

}  // namespace
