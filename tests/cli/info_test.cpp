// The info tool: the world header and a line per board, as text and as JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli_fixtures.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

using namespace cli_test;
using testing_support::BoardSpec;
using testing_support::WorldSpec;

// The sizes are kept in board order, so the index is the board number. The tests take the expected
// byte counts from here instead of fixing them as numbers.
struct InfoWorld {
    std::string bytes;
    std::vector<size_t> recordSizes;
};

// A header with every field the info tells set, and three boards: a title screen, a start
// with all four exits and a stat besides the player, and one with a heart in its title.
InfoWorld infoWorld() {
    WorldSpec spec;
    spec.name = "MY WORLD";
    spec.startingBoard = 1;
    // Slots 0 and 3 are the blue and the red key in the expected output.
    spec.keys = {1, 0, 0, 1, 0, 0, 0};
    spec.ammo = 5;
    spec.gems = -3;
    spec.health = 87;
    spec.torches = 2;
    spec.score = 1000;
    // Slot 1 stays unset between the two flags, so the expected "SECRET, DONE" also shows that a
    // gap is passed over.
    spec.flags[0] = "SECRET";
    spec.flags[2] = "DONE";
    spec.fontField = "FONT.COM";
    BoardSpec start = playableBoard("Start", {{5, 5, OBJECT, 0x0F}}, {statAt(5, 5)});
    // The order is north, south, west, east, and 0 stands for no exit. This start therefore leads
    // to board 2 in the north and east, and the other two show as "-" in text and null in JSON.
    start.exits = {2, 0, 0, 2};
    const std::vector<std::string> records = {
        testing_support::boardRecord(playableBoard("Title")), testing_support::boardRecord(start),
        testing_support::boardRecord(playableBoard("Love \x03"))};
    // Character 3 in the last title is the heart of the DOS character set, which both outputs must
    // turn into U+2665.
    InfoWorld world{testing_support::worldFile(spec, records), {}};
    for (const std::string& record : records) world.recordSizes.push_back(record.size());
    return world;
}

// Sets a number flush right: 385 in a width of 7 gets four spaces before it. The width must be no
// less than the count of digits, because the subtraction is unsigned.
std::string padded(size_t number, size_t width) {
    const std::string text = std::to_string(number);
    return std::string(width - text.size(), ' ') + text;
}

TEST(Info, TellsTheHeaderAndALinePerBoard) {
    testing_support::TempDir dir;
    const InfoWorld world = infoWorld();
    testing_support::writeFile("MY.ZZT", world.bytes);
    const ToolRun run = runTool({"info", "MY.ZZT"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The text is compared whole, so column widths and the empty line before the table count as
    // well. Start shows two stats, the player's and the object's, where the other boards have only
    // the player's.
    EXPECT_EQ(run.out,
              "File: MY.ZZT\n"
              "Name: MY WORLD\n"
              "Starting board: 1 \"Start\"\n"
              "Keys: blue, red\n"
              "Ammo: 5\n"
              "Gems: -3\n"
              "Health: 87\n"
              "Torches: 2\n"
              "Score: 1000\n"
              "Flags: SECRET, DONE\n"
              "Font: FONT.COM\n"
              "Boards: 3\n"
              "\n"
              "Board Stats  Bytes North South  West  East  Title\n"
              "    0     1" +
                  padded(world.recordSizes[0], 7) +
                  "     -     -     -     -  Title\n"
                  "    1     2" +
                  padded(world.recordSizes[1], 7) +
                  "     2     -     -     2  Start\n"
                  "    2     1" +
                  padded(world.recordSizes[2], 7) + "     -     -     -     -  Love \u2665\n");
    EXPECT_EQ(run.err, "");
}

TEST(Info, AsJson) {
    testing_support::TempDir dir;
    const InfoWorld world = infoWorld();
    testing_support::writeFile("MY.ZZT", world.bytes);
    // The option stands before the file here and after it in the damaged world's test, so both
    // orders are covered.
    const ToolRun run = runTool({"info", "--json", "MY.ZZT"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Builds the line of one undamaged board. The size is looked up by board number, while title,
    // stats and exits are passed in as the test expects them.
    const auto board = [&](int n, const std::string& title, int stats, const std::string& exits) {
        return "{\"number\": " + std::to_string(n) + ", \"title\": \"" + title +
               "\", \"recordSize\": " + std::to_string(world.recordSizes[n]) +
               ", \"stats\": " + std::to_string(stats) + ", \"exits\": {" + exits +
               "}, \"damaged\": null}";
    };
    const std::string none = "\"north\": null, \"south\": null, \"west\": null, \"east\": null";
    EXPECT_EQ(
        run.out,
        "{\"file\": \"MY.ZZT\", \"name\": \"MY WORLD\", \"startingBoard\": 1, "
        "\"keys\": [\"blue\", \"red\"], \"ammo\": 5, \"gems\": -3, \"health\": 87, "
        "\"torches\": 2, \"score\": 1000, \"flags\": [\"SECRET\", \"DONE\"], "
        "\"font\": \"FONT.COM\", \"boards\": [\n  " +
            board(0, "Title", 1, none) + ",\n  " +
            board(1, "Start", 2, "\"north\": 2, \"south\": null, \"west\": null, \"east\": 2") +
            ",\n  " + board(2, "Love \u2665", 1, none) + "\n], \"unread\": null}\n");
}

TEST(Info, ADamagedWorldIsDescribedAsFarAsItIsReadAndEndsWithStatusTwo) {
    testing_support::TempDir dir;
    // 56 bytes keep the two length bytes, the 51 of the title field and one tile run of three. The
    // title can thus still be read, but a single run cannot fill the 1500 tiles of a board.
    std::string cut = testing_support::boardRecord(playableBoard("Cut")).substr(0, 56);
    // The length field leaves out its own two bytes, so it becomes 54, low byte first. With the
    // old length the board would reach past its own bytes, and the damage would no longer lie in
    // the tiles alone.
    cut[0] = static_cast<char>(cut.size() - 2);
    cut[1] = 0;
    WorldSpec spec;
    // The three bytes after the last board belong to no record, which gives the world a second
    // kind of damage, reported apart from the board's.
    testing_support::writeFile(
        "D.ZZT", testing_support::worldFile(
                     spec, {testing_support::boardRecord(playableBoard("Title")), cut}) +
                     "xyz");
    const ToolRun run = runTool({"info", "D.ZZT"});
    EXPECT_EQ(run.status, 2);
    // Size and title come before the damage and are shown. Stats and exits are stored after the
    // tiles, so they are unknown and get question marks instead of the "-" of a missing exit.
    EXPECT_THAT(run.out, ::testing::HasSubstr(
                             "    1     ?     56     ?     ?     ?     ?  Cut (damaged: its tiles "
                             "run past the end of the board)\n"));
    EXPECT_THAT(run.out, ::testing::HasSubstr(
                             "\nNot read: bytes follow its last board: 3 bytes from offset "));
    EXPECT_THAT(run.err, ::testing::HasSubstr("D.ZZT: the world is damaged"));
    const ToolRun json = runTool({"info", "D.ZZT", "--json"});
    EXPECT_EQ(json.status, 2);
    // In JSON the unknown stats and exits are left out altogether: "damaged" follows straight
    // after the record size.
    EXPECT_THAT(json.out, ::testing::HasSubstr("\"title\": \"Cut\", \"recordSize\": 56, "
                                               "\"damaged\": \"its tiles run past the end of the "
                                               "board\"}"));
    EXPECT_THAT(json.out,
                ::testing::HasSubstr("\"unread\": \"bytes follow its last board: 3 bytes from"));
}

}  // namespace
