// The boards under the open sky: the title screen, the village where play starts, the forest.
#include <utility>

#include "sample_world/board_sketch.h"
#include "sample_world/sample_world.h"

namespace sample_world {

namespace {

using tools::CREATURE_PALETTE;
using tools::ITEM_PALETTE;
using tools::TERRAIN_PALETTE;

const MapTile WATER{&TERRAIN_PALETTE, 'W', 0};
const MapTile TREES{&TERRAIN_PALETTE, 'F', 0};

// text() takes its text colour from the background, the high four bits: 0x0F gives background 0
// and 0x1F gives background 1. The low four bits are 15, white, in both.
constexpr uint8_t ON_BLACK = 0x0F;  // the current colour of white text on black
constexpr uint8_t ON_BLUE = 0x1F;

// Row and column numbers on the board start at 1, so the first string is y = 1 and its first
// character x = 1. The fourth string has its two Y at x = 45 and 47; the blank between them, (46,
// 4), is where titleScreen() puts the beacon. Keep that tile blank if the tower is moved, or move
// the object with it.
const BoardMap TITLE_MAP = {
    "                                                            ",
    "                                                            ",
    "                                             Y              ",
    "                                            Y Y             ",
    "                                            WWW             ",
    "                                           RRRRR            ",
    "                                            WWW             ",
    "                                            RRR             ",
    "                                            WWW             ",
    "                                            RRR             ",
    "                                           WWWWW            ",
    "                                           RRRRR            ",
    "                                           WWWWW            ",
    "                                           RRRRR            ",
    "                                          WWWWWWW           ",
    "                                          RRRRRRR           ",
    "                                       GGGWWWWWWWGG         ",
    "                                    GGGGGGGGGGGGGGGGG       ",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~GGGGGGGGGGGGGGGGGGGGG~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~GGGGGGGGGGGGG~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};

// The last column is blank in rows 12 to 14: this is the way out to the east, and it must stay in
// line with the opening forest() clears in its own first column. The gaps in the H and L walls are
// doorways, at (8, 7), (50, 7), (43, 21) and (13, 22); a wall without one would shut in whatever
// village() places behind it.
const BoardMap VILLAGE_MAP = {
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
    "f                                                          f",
    "f  HHHHHHHHH                                 HHHHHHHHHH    f",
    "f  H       H                                 H        H    f",
    "f  H       H          ~~~~~                  H        H    f",
    "f  H       H         ~~~~~~~                 H        H    f",
    "f  HHHH HHHH          ~~~~~                  HHHH HHHHH    f",
    "f                                                          f",
    "f                                                          f",
    "f                                                          f",
    "f                                                          f",
    "f                                                           ",
    "f                                                           ",
    "f                                                           ",
    "f                                                          f",
    "f                                                          f",
    "f   LLLLLLLLLLLLLLL                                        f",
    "f   L             L                    HHHHHHH             f",
    "f   L    g   g    L                    H     H             f",
    "f   L             L                    H     H             f",
    "f   L   g     g   L                    HHH HHH             f",
    "f   LLLLLLLL LLLLLL                                        f",
    "f                                                          f",
    "f                                                          f",
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
};

// The program starts at its top when play of the board begins and stops for good at #end, so the
// tune is heard once and does not loop.
constexpr const char* TITLE_TUNE =
    "@Tune\n"
    "#play t+c-gec-g+c\n"
    "#play q.e i d q c\n"
    "#play h c\n"
    "#end\n";

// #idle ends the object's turn, so each of the two characters stays for two turns before the other
// replaces it. With the cycle of 2 that titleScreen() gives the object, that is four game ticks
// each. #restart goes back to the top without a pause of its own.
constexpr const char* BEACON =
    "@Beacon\n"
    "#char 15\n"
    "#idle\n"
    "#idle\n"
    "#char 42\n"
    "#idle\n"
    "#idle\n"
    "#restart\n";

// The first #end makes the object wait at the start; only a touch sends it on to :touch. The lines
// with ! are choices that jump to the label before the semicolon, and leaving the window without
// choosing falls to the #end below them. Each answer needs its own #end, or the first would run on
// into the text of the second. No label is zapped, so the talk can be repeated.
constexpr const char* MAYOR =
    "@Mayor\n"
    "#end\n"
    ":touch\n"
    "$The Mayor of Lantern Bay\n"
    "Thank goodness you came! The great lamp\n"
    "went dark when the keeper climbed the\n"
    "tower with his crown, and ships are lost\n"
    "at sea every night.\n"
    "!how;How do I reach the tower?\n"
    "!bye;I will see what I can do.\n"
    "#end\n"
    ":how\n"
    "East, through the forest. The tower door\n"
    "takes a brass key: one was lost among\n"
    "the trees. Take a torch for the cellar.\n"
    "#end\n"
    ":bye\n"
    "Good luck, friend!\n"
    "#end\n";

// Waits and answers a touch as the mayor does, but without choices. The west is only mentioned:
// village() gives the board no exit there and the map closes that side with trees.
constexpr const char* VILLAGE_SIGN =
    "@Village sign\n"
    "#end\n"
    ":touch\n"
    "$Lantern Bay\n"
    "East: the forest and the old tower\n"
    "West: the harbour, closed at night\n"
    "#end\n";

}  // namespace

std::string titleScreen() {
    BoardSketch board("Title screen");
    // The player is placed before the map is painted, in a corner where the map is blank, so no
    // part of the picture is lost under it.
    board.player(1, 1);
    board.paint(TITLE_MAP, {{'Y', {&TERRAIN_PALETTE, 'S', 0x0E}},
                            {'W', {&TERRAIN_PALETTE, 'S', 0x0F}},
                            {'R', {&TERRAIN_PALETTE, 'S', 0x0C}},
                            {'G', {&TERRAIN_PALETTE, 'N', 0x08}},
                            {'~', WATER}});
    // Sits in the gap between the two Y of the map's fourth row, with a cycle of 2 in place of the
    // default 3.
    board.object(46, 4, 15, 0x0E, BEACON, 2);
    board.object(60, 1, 14, 0x0D, TITLE_TUNE);
    // The count and character constructor makes a string of one character. The cast is needed
    // because the glyph's code, 244, does not fit a signed char.
    const std::string lighthouse(1, static_cast<char>(LIGHTHOUSE_GLYPH));
    const std::string stars = "\xFA";
    // Four stars in one line of text: the first is at x = 3, and the gaps of 7, 10 and 9 blanks
    // put the others at 11, 22 and 32.
    board.text(3, 2, stars + "       " + stars + "          " + stars + "         " + stars,
               ON_BLACK);
    board.text(7, 5, lighthouse + " THE KEEPER'S CROWN " + lighthouse, ON_BLUE);
    board.text(5, 8, "The great lamp of Lantern Bay", ON_BLACK);
    board.text(5, 9, "has gone dark, and ships are", ON_BLACK);
    board.text(5, 10, "lost at sea. Climb the old", ON_BLACK);
    board.text(5, 11, "tower and light it again.", ON_BLACK);
    // The longest line of text: 32 characters from x = 3 end at x = 34, still clear of the island,
    // whose row 18 starts at x = 37.
    board.text(3, 14, "A sample world made with Quillan", ON_BLACK);
    board.text(10, 16, "Press P to play", ON_BLACK);
    return board.record();
}

std::string village(const program_editor::Library& library) {
    BoardSketch board("Lantern Bay");
    board.player(4, 13);
    board.paint(VILLAGE_MAP, {{'f', TREES},
                              {'H', {&TERRAIN_PALETTE, 'N', 0x06}},
                              {'L', {&TERRAIN_PALETTE, 'S', 0x07}},
                              {'~', WATER},
                              {'g', {&ITEM_PALETTE, 'G', 0x0B}}});
    // The order is north, south, west, east, and 0 means no exit. Board 0 is the title screen, so
    // an exit can't lead there.
    board.exits({0, 0, 0, FOREST});
    board.object(26, 12, 2, 0x0E, MAYOR);
    board.object(57, 11, 24, 0x6E, VILLAGE_SIGN);
    // The first two stand inside the upper houses, the farmer outside the pen's doorway, the
    // spring directly below the pond and the music box in the lower house. Each needs a tile that
    // no other object has, since a stat over another stops the sketch.
    board.libraryObject(8, 5, library, "Sage");
    board.libraryObject(51, 5, library, "Shopkeeper");
    board.libraryObject(12, 23, library, "Farmer");
    board.libraryObject(24, 8, library, "Healing spring");
    board.libraryObject(43, 19, library, "Music box");
    return board.record();
}

std::string forest(const program_editor::Library& library) {
    BoardSketch board("The forest");
    board.player(2, 13);
    // The whole board starts as trees, and the paths and clearings are then cut out of it. The
    // rectangles overlap where they have to connect, so shrinking one can close off what lies
    // behind it.
    board.fill(1, 1, 60, 25, TREES);
    board.clear(1, 12, 19, 14);   // from the village
    board.clear(16, 7, 20, 14);   // north
    board.clear(16, 7, 40, 9);    // east, past the hunter
    board.clear(36, 7, 40, 17);   // south
    // Reaches x = 60 in rows 15 to 17, the same rows that tower() opens in its west wall. Change
    // both together, or the player walks into stone.
    board.clear(36, 15, 60, 17);  // to the tower
    board.clear(5, 2, 14, 5);     // the torch stand's clearing
    // Joins the clearing to the village path at row 12; the second rectangle of each clearing
    // below is such a link too.
    board.clear(9, 5, 11, 12);
    board.clear(43, 2, 54, 5);  // the lamb's
    board.clear(40, 4, 43, 7);
    board.clear(4, 19, 14, 23);  // the brass key's
    board.clear(8, 14, 10, 19);
    board.clear(44, 19, 56, 23);  // the chest's, and its lions
    board.clear(48, 17, 50, 19);
    // The pond lies inside the brass key's clearing, so it has to be filled after that clearing is
    // cut.
    board.fill(5, 22, 7, 23, WATER);
    board.exits({0, 0, VILLAGE, TOWER});
    // Only the first pair names its type; the others in the list take theirs from it. The gems at
    // (25, 8) and (33, 8) lie on either side of the hunter at (28, 8).
    for (const auto& [x, y] : {std::pair{6, 3}, {25, 8}, {33, 8}, {52, 16}})
        board.put(x, y, {&ITEM_PALETTE, 'G', 0x0A});
    board.libraryObject(9, 3, library, "Torch stand");
    board.libraryObject(50, 3, library, "Lamb");
    board.libraryObject(12, 21, library, "Brass key");
    board.libraryObject(54, 21, library, "Treasure chest");
    board.libraryObject(28, 8, library, "Hunter");
    board.libraryObject(38, 12, library, "Wanderer");
    board.libraryObject(5, 13, library, "Dog");
    // put() returns the creature's stat for changes; it is ignored here, so the lions keep the
    // settings they are placed with.
    board.put(46, 20, {&CREATURE_PALETTE, 'L', 0});
    board.put(51, 22, {&CREATURE_PALETTE, 'L', 0});
    return board.record();
}

}  // namespace sample_world
