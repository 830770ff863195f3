// The map tool on the real worlds of the game: every exit and passage once in its Graphviz and
// JSON, read apart from the map's own reader, neighbours on the sides their exits name, and
// each board's picture as the render tool draws it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "cli/map_graph.h"
#include "cli/map_picture.h"
#include "cli_fixtures.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/tool_skip.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace cli_test;

// An exit as "from side to" and a passage as "from (x, y) to", in board order.
struct Links {
    // Multisets rather than sets: a link that a text writes twice then differs from the same link
    // read once, while the order of writing does not count. Equal strings from the board reader,
    // the Graphviz reader and the JSON reader are what make the comparison work, so all three must
    // build them alike.
    std::multiset<std::string> exits;
    std::multiset<std::string> passages;
};

// The world's exits and passages read from each board decoded whole, apart from the map's
// own reader.
Links linksOfDecodedBoards(const std::string& bytes) {
    // In the order of the four entries in a board's exits array, so that the index of an exit also
    // names its side.
    constexpr const char* SIDES[] = {"north", "south", "west", "east"};
    Links links;
    const auto parsed = world::parseWorldFile(bytes, "W.ZZT");
    // A file that does not parse gives empty links. The caller asserts that there are exits, so
    // this ends in a failed test and not in two empty sets that agree.
    if (!parsed) return links;
    for (size_t index = 0; index < parsed->records.size(); ++index) {
        const auto decoded = world::decodeBoardRecord(parsed->records[index]);
        // A board that does not decode adds no links, but the boards after it keep their numbers,
        // since these come from the place of the record and not from a count of decoded boards.
        if (!decoded) continue;
        const world::Board& board = decoded->board;
        const std::string from = std::to_string(index);
        // An exit of 0 means that the side has none, so it is not a link to board 0. With 2 as the
        // last of board 1's exits, this adds "1 east 2".
        for (int side = 0; side < 4; ++side)
            if (board.settings.exits[side] != 0)
                links.exits.insert(from + " " + SIDES[side] + " " +
                                   std::to_string(board.settings.exits[side]));
        // Slot 0 is left out, and statCount is itself a slot to read: the count does not include
        // slot 0, hence the <=.
        for (int slot = 1; slot <= board.statCount; ++slot) {
            const world::StatRecord& stat = *board.stats[slot];
            const int x = world::statByte(stat, world::statfield::X);
            const int y = world::statByte(stat, world::statfield::Y);
            // The position is checked before the tile is looked up, since a stat may lie outside
            // the 60 by 25 tiles and tileIndex is to be given places on the board only. A stat
            // counts as a passage by the tile under it; its P3 is then the board it leads to.
            if (x >= 1 && x <= 60 && y >= 1 && y <= 25 &&
                board.element[world::tileIndex(x, y)] == PASSAGE)
                links.passages.insert(from + " (" + std::to_string(x) + ", " + std::to_string(y) +
                                      ") " +
                                      std::to_string(world::statByte(stat, world::statfield::P3)));
        }
    }
    return links;
}

// Turns edges back into the strings of linksOfDecodedBoards: b1 -> b2 with the label "east"
// becomes "1 east 2". The destination is the second group but comes last in the string. Lines that
// declare a node have no arrow and match neither pattern.
Links linksOfDot(const std::string& dot) {
    Links links;
    // The raw string needs its own delimiter, re, because the pattern holds a bracket followed by
    // a quote, which would end a plain raw string early. The label tells exits from passages, so
    // no edge is taken for both.
    const std::regex exit(R"re(b(\d+) -> b(\d+) \[label="(north|south|west|east)")re");
    const std::regex passage(R"re(b(\d+) -> b(\d+) \[label="passage \((\d+), (\d+)\)")re");
    for (std::sregex_iterator it(dot.begin(), dot.end(), exit), end; it != end; ++it)
        links.exits.insert((*it)[1].str() + " " + (*it)[3].str() + " " + (*it)[2].str());
    for (std::sregex_iterator it(dot.begin(), dot.end(), passage), end; it != end; ++it)
        links.passages.insert((*it)[1].str() + " (" + (*it)[3].str() + ", " + (*it)[4].str() +
                              ") " + (*it)[2].str());
    return links;
}

// One exit as the JSON gives it. The flag beside is the tool's claim that the two boards are
// neighbours on that side, which the test checks against their cells.
struct JsonExit {
    int from, to;
    std::string side;
    bool beside;
};
// A board's cell in the map's grid, counted from 0, with rows growing downwards, and the word that
// says why it stands there.
struct JsonBoard {
    int column, row;
    std::string placement;
};

// Returns the links for comparison with the other readers and also fills exits and boards for the
// checks on placement. Exits are appended and boards are set by number, so the caller passes both
// in empty.
Links linksOfJson(const std::string& json, std::vector<JsonExit>& exits,
                  std::map<int, JsonBoard>& boards) {
    Links links;
    // The [^}]* skips the fields between without leaving the object, so the beside that is read
    // belongs to the same exit as the side.
    const std::regex exit(
        R"re(\{"from": (\d+), "side": "(\w+)", "to": (\d+), [^}]*"beside": (true|false)\})re");
    const std::regex passage(
        R"re(\{"from": (\d+), "x": (\d+), "y": (\d+), "colour": \d+, "to": (\d+))re");
    // A title may hold any text, so it is matched by .*, which does not cross a line end. This
    // relies on the tool writing each board on a line of its own; within the line the greedy match
    // falls back to the last place where the column, row and placement follow.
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
    SKIP_WITHOUT_WORLDS(!worlds.empty()) << "no worlds in " << QUILLAN_SHARED_WORLDS;
    for (const fs::path& path : worlds) {
        SCOPED_TRACE(path.filename().string());
        const Links expected = linksOfDecodedBoards(testing_support::readFile(path.string()));
        // Without this a world that failed to parse could pass with nothing compared.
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
        // The change in column and row that each side stands for. Rows grow downwards, so north is
        // −1: a board in row 2 has its northern neighbour in row 1.
        const std::map<std::string, std::pair<int, int>> steps = {
            {"north", {0, -1}}, {"south", {0, 1}}, {"west", {-1, 0}}, {"east", {1, 0}}};
        std::set<int> placedBeside;
        for (const JsonExit& exit : exits) {
            if (!exit.beside) continue;
            // at() throws for a board that the JSON does not list, which fails the test;
            // operator[] would add a made-up board at cell (0, 0) instead.
            const JsonBoard& from = boards.at(exit.from);
            const JsonBoard& to = boards.at(exit.to);
            EXPECT_EQ(to.column - from.column, steps.at(exit.side).first) << exit.from;
            EXPECT_EQ(to.row - from.row, steps.at(exit.side).second) << exit.from;
            placedBeside.insert(exit.to);
        }
        // The other direction of the check: the loop above shows that marked exits have
        // neighbours, this one that no board claims a place by an exit without a marked exit
        // leading to it.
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
    SKIP_WITHOUT_WORLDS(fs::exists(timmy)) << "no " << timmy;
    testing_support::TempDir dir;
    const ToolRun map = runTool({"map", timmy.string(), "--scale", "1", "-o", "m.png"});
    ASSERT_EQ(map.status, 0) << map.err;
    const RgbPicture picture = readPng("m.png");
    const auto input = cli::readWorld(timmy.string());
    ASSERT_TRUE(input) << input.error().what;
    // The layout is worked out here from the same world, since the picture itself does not tell
    // where each board begins. It has to be given the world's starting board, as the tool's map is
    // laid out around it.
    const world_map::WorldLayout layout =
        world_map::layOutWorld(cli::worldLinks(*input), input->world().startingBoard);
    // Boards at either end of a passage, where the line covers some of the board's pixels. A
    // destination that the world lacks may get in too, but the loop below asks about existing
    // boards only.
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
        // The sizes must agree before the pixels are compared, because the loops run over the size
        // of the single picture while reading from both.
        ASSERT_EQ(at.width, alone.width);
        ASSERT_EQ(at.height, alone.height);
        int differing = 0;
        for (int y = 0; y < alone.height; ++y)
            for (int x = 0; x < alone.width; ++x)
                differing += picture.at(at.left + x, at.top + y) != alone.at(x, y);
        if (lineEnds.contains(board)) {
            // Under one pixel in a hundred: for a board of 480 by 350, that is fewer than 1680 of
            // 168000. This leaves room for the lines but not for a board that is shifted or drawn
            // wrongly.
            EXPECT_LT(differing, alone.width * alone.height / 100);
        } else {
            EXPECT_EQ(differing, 0);
            ++exact;
        }
    }
    // At least one board must have been compared exactly; if passages touched them all, only the
    // looser check would have run.
    EXPECT_GT(exact, 0);
}

}  // namespace
