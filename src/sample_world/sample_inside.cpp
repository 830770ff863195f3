// The boards inside the old tower: its gate hall, the dark cellar and the lantern room.
#include <utility>

#include "sample_world/board_sketch.h"
#include "sample_world/sample_world.h"

namespace sample_world {

namespace {

using tools::ITEM_PALETTE;
using tools::TERRAIN_PALETTE;

const MapTile TREES{&TERRAIN_PALETTE, 'F', 0};
const MapTile GREY_STONE{&TERRAIN_PALETTE, 'S', 0x07};
const MapTile DARK_STONE{&TERRAIN_PALETTE, 'S', 0x08};
const MapTile INNER_WALL{&TERRAIN_PALETTE, 'N', 0x08};
const MapTile WHITE_STONE{&TERRAIN_PALETTE, 'S', 0x0F};

// Passages pair by colour: the one that leads to a board comes out of that board's passage of
// the same colour.
constexpr uint8_t CELLAR_PASSAGES = 0x09;   // white on blue
constexpr uint8_t LANTERN_PASSAGES = 0x0C;  // white on red

constexpr const char* KEEPERS_DIARY =
    "$The keeper's diary\n"
    "\n"
    "Day 12. A dragon came up from the sea\n"
    "and made its nest in the lantern room.\n"
    "The lamp is out, and my crown is there.\n"
    "\n"
    "Day 13. The way up is past the cracked\n"
    "wall in the west: only a bomb breaks it.\n"
    "Five good shots should see the beast off.\n";

constexpr const char* GREAT_LAMP =
    "@Lamp\n"
    "#end\n"
    ":touch\n"
    "#char 15\n"
    "#play t+cegc+c\n"
    "The great lamp of the lighthouse burns\n"
    "again. Far out at sea, a ship turns for\n"
    "the harbour of Lantern Bay.\n"
    "#give score 50\n"
    "#zap touch\n"
    "#end\n"
    ":touch\n"
    "The lamp burns bright.\n"
    "#end\n";

}  // namespace

std::string tower(const program_editor::Library& library) {
    BoardSketch board("The tower gate");
    board.player(2, 16);
    board.fill(1, 1, 60, 1, GREY_STONE);
    board.fill(1, 25, 60, 25, GREY_STONE);
    board.fill(1, 1, 1, 25, GREY_STONE);
    board.fill(60, 1, 60, 25, GREY_STONE);
    board.clear(1, 15, 1, 17);  // from the forest
    board.fill(2, 2, 12, 6, TREES);
    board.fill(2, 20, 14, 24, TREES);
    board.fill(50, 2, 59, 24, TREES);
    // The tower: a hall inside stone walls, the door in the west wall, and an inner room whose
    // gate slides up into a notch of its own.
    board.fill(24, 3, 46, 22, GREY_STONE);
    board.clear(25, 4, 45, 21);
    board.fill(36, 11, 44, 19, INNER_WALL);
    board.clear(37, 12, 43, 18);
    board.put(35, 14, INNER_WALL);
    board.put(37, 14, INNER_WALL);
    board.clear(36, 14, 36, 14);
    board.exits({0, 0, FOREST, 0});
    board.libraryObject(24, 16, library, "Locked door");
    board.libraryObject(36, 15, library, "Sliding gate");
    board.libraryObject(33, 15, library, "Lever");
    board.libraryObject(27, 6, library, "Guard");
    board.libraryObject(26, 20, library, "Alarm bell");
    board.libraryObject(44, 5, library, "Watchman");
    board.libraryObject(45, 21, library, "Sentry");
    board.libraryObject(26, 4, library, "Ammo crate");
    board.libraryObject(40, 5, library, "Jukebox");
    board.passage(42, 15, CELLAR_PASSAGES, CELLAR);
    return board.record();
}

std::string cellar(const program_editor::Library& library) {
    BoardSketch board("The cellar");
    board.player(5, 4);
    board.fill(1, 1, 60, 25, DARK_STONE);
    board.clear(3, 2, 9, 6);     // under the tower
    board.clear(10, 4, 28, 4);   // the spiked corridor
    board.clear(27, 5, 28, 12);  // down to the store
    board.clear(20, 13, 36, 19);
    board.fill(37, 13, 37, 19, {&TERRAIN_PALETTE, 'N', 0x0E});
    board.clear(38, 14, 46, 18);  // behind the loose brick
    board.clear(22, 20, 23, 20);  // down to the cracked wall
    board.clear(12, 21, 24, 23);
    board.clear(5, 20, 10, 24);
    board.dark();
    board.passage(4, 3, CELLAR_PASSAGES, TOWER);
    board.put(8, 5, {&ITEM_PALETTE, 'T', 0});
    board.libraryObject(16, 3, library, "Spikes");
    board.libraryObject(22, 5, library, "Spikes");
    for (const auto& [x, y] : {std::pair{24, 15}, {25, 17}, {31, 15}, {32, 17}})
        board.libraryObject(x, y, library, "Crate");
    board.libraryObject(37, 16, library, "Loose brick");
    board.scroll(44, 15, KEEPERS_DIARY);
    board.libraryObject(42, 17, library, "Gem pile");
    board.put(15, 22, {&ITEM_PALETTE, 'B', 0x0E});
    board.libraryObject(11, 22, library, "Cracked wall");
    board.passage(6, 22, LANTERN_PASSAGES, LANTERN_ROOM);
    return board.record();
}

std::string lanternRoom(const program_editor::Library& library) {
    BoardSketch board("The lantern room");
    board.player(30, 22);
    board.fill(1, 1, 60, 25, WHITE_STONE);
    board.clear(20, 3, 40, 4);
    board.clear(16, 5, 44, 6);
    board.clear(12, 7, 48, 18);
    board.clear(16, 19, 44, 20);
    board.clear(20, 21, 40, 23);
    for (const auto& [x, y] : {std::pair{20, 10}, {40, 10}, {20, 15}, {40, 15}})
        board.put(x, y, {&TERRAIN_PALETTE, 'B', 0x0B});
    board.passage(30, 23, LANTERN_PASSAGES, CELLAR);
    board.object(30, 3, LIGHTHOUSE_GLYPH, 0x0E, GREAT_LAMP);
    board.libraryObject(30, 5, library, "Crown");
    board.libraryObject(30, 12, library, "Dragon");
    return board.record();
}

}  // namespace sample_world
