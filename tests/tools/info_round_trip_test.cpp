// Values typed into the board info and world info dialogs are in the saved world file, at
// their offsets in the header and in the open board's record, read here byte by byte.
#include <gtest/gtest.h>

#include "info_fixture.h"
#include "tools/board_info.h"
#include "tools/world_info.h"
#include "world/world_writer.h"

namespace {

using testing_support::readFile;
using testing_support::wordAt;

// The offset of board `index`'s record in a world file.
size_t recordOffset(const std::string& file, int index) {
    size_t offset = 512;
    for (int i = 0; i < index; ++i) offset += static_cast<size_t>(wordAt(file, offset)) + 2;
    return offset;
}

// The offset of the byte after a record's tile runs.
size_t afterRuns(const std::string& record, size_t start) {
    size_t at = start + 53;
    for (int tiles = 0; tiles < 1500; at += 3) tiles += static_cast<uint8_t>(record[at]);
    return at;
}

std::string deleted(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "<Del>";
    return keys;
}

class InfoRoundTrip : public info_tests::InfoDialog {};

TEST_F(InfoRoundTrip, TypedValuesAreSavedAtTheirOffsets) {
    const std::string boardKeys =
        "<Enter>" + deleted(6) +
        "Renamed<Enter>"  // title
        "<Down><Enter>" +
        deleted(2) +
        "77<Enter>"                         // max shots
        "<Down><Enter>"                     // dark
        "<Down><Enter><Down><Down><Enter>"  // north: board 2, then reopened
        "<End><Up><Enter>"                  // restart when zapped
        "<End><Enter>" +
        deleted(3) + "300<Enter><Esc>";  // time limit
    const std::string worldKeys =
        "<Enter><End>X<Enter>"                           // name FOURX
        "<Down><Enter><Down><Down><Enter>"               // starting board 3, then reopened
        "<Down><Down><Down><Right><Enter><Left><Enter>"  // keys: 2 on, 1 off
        "<Down><Down><Down><Enter>FLAG3<Enter>"          // flag 3
        "<End><Up><Up><Up><Up><Up><Up><Up><Up>"          // ammo
        "<Enter><Del>-5<Enter>"
        "<Down><Enter><Del>1001<Enter>"  // gems
        "<Down><Enter>" +
        deleted(3) +
        "99999<Enter>"                   // health
        "<Down><Enter>4<Enter>"          // torches: 40
        "<Down><Enter><Del>-300<Enter>"  // score
        "<Down><Enter><Del>6<Enter>"     // torch cycles
        "<Down><Enter><Del>7<Enter>"     // energizer cycles
        "<Down><Enter><Del>8000<Enter>"  // time passed
        "<Down><Enter><Esc>";            // savegame
    run(boardKeys + worldKeys, [](platform::Machine& m, world::Session& s) {
        s.editor.settings.worldNameIsFilename = false;  // the typed name is saved
        tools::boardInfoCommand(m, s);
        tools::worldInfoCommand(m, s);
        ASSERT_TRUE(world::saveWorld(m, s, "OUT.ZZT"));
    });
    ASSERT_TRUE(m->scriptUsedUp());
    const std::string file = readFile("OUT.ZZT");
    ASSERT_GT(file.size(), 512u);

    EXPECT_EQ(wordAt(file, 4), -5) << "ammo";
    EXPECT_EQ(wordAt(file, 6), 1001) << "gems";
    EXPECT_EQ(file.substr(8, 7), std::string("\x00\x01\x00\x00\x00\x00\x01", 7)) << "keys";
    EXPECT_EQ(wordAt(file, 15), 32767) << "health";
    EXPECT_EQ(wordAt(file, 17), 3) << "starting board";
    EXPECT_EQ(wordAt(file, 19), 40) << "torches";
    EXPECT_EQ(wordAt(file, 21), 6) << "torch cycles";
    EXPECT_EQ(wordAt(file, 23), 7) << "energizer cycles";
    EXPECT_EQ(wordAt(file, 27), -300) << "score";
    EXPECT_EQ(file.substr(29, 6),
              "\x05"
              "FOURX")
        << "world name";
    EXPECT_EQ(file.substr(50, 10),
              "\x09"
              "FIRSTFLAG")
        << "flag 1";
    EXPECT_EQ(file.substr(50 + 2 * 21, 6),
              "\x05"
              "FLAG3")
        << "flag 3";
    EXPECT_EQ(wordAt(file, 260), 8000) << "time passed";
    EXPECT_EQ(static_cast<uint8_t>(file[264]), 1) << "savegame";

    const size_t board = recordOffset(file, 1);
    EXPECT_EQ(file.substr(board + 2, 8),
              "\x07"
              "Renamed")
        << "title";
    const size_t settings = afterRuns(file, board);
    EXPECT_EQ(static_cast<uint8_t>(file[settings]), 77) << "max shots";
    EXPECT_EQ(static_cast<uint8_t>(file[settings + 1]), 1) << "dark";
    EXPECT_EQ(file.substr(settings + 2, 4), std::string("\x02\x02\x03\xFA", 4)) << "exits";
    EXPECT_EQ(static_cast<uint8_t>(file[settings + 6]), 1) << "restart when zapped";
    EXPECT_EQ(wordAt(file, settings + 68), 300) << "time limit";
}

}  // namespace
