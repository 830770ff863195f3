// The element ids of a board's tiles, as the file stores them, and what each one is called
// and drawn with. Every id the code names is named here.
#pragma once

#include <cstdint>

namespace world {

enum Element : uint8_t {
    EMPTY = 0,
    BOARD_EDGE = 1,
    MESSENGER = 2,
    MONITOR = 3,
    PLAYER = 4,
    AMMO = 5,
    TORCH = 6,
    GEM = 7,
    KEY = 8,
    DOOR = 9,
    SCROLL = 10,
    PASSAGE = 11,
    DUPLICATOR = 12,
    BOMB = 13,
    ENERGIZER = 14,
    STAR = 15,
    CLOCKWISE_CONVEYOR = 16,
    COUNTER_CLOCKWISE_CONVEYOR = 17,
    BULLET = 18,
    WATER = 19,
    FOREST = 20,
    SOLID_WALL = 21,
    NORMAL_WALL = 22,
    BREAKABLE_WALL = 23,
    BOULDER = 24,
    NORTH_SOUTH_SLIDER = 25,
    EAST_WEST_SLIDER = 26,
    FAKE_WALL = 27,
    INVISIBLE_WALL = 28,
    BLINK_WALL = 29,
    TRANSPORTER = 30,
    LINE = 31,
    RICOCHET = 32,
    HORIZONTAL_BLINK_RAY = 33,
    BEAR = 34,
    RUFFIAN = 35,
    OBJECT = 36,
    SLIME = 37,
    SHARK = 38,
    SPINNING_GUN = 39,
    PUSHER = 40,
    LION = 41,
    TIGER = 42,
    VERTICAL_BLINK_RAY = 43,
    CENTIPEDE_HEAD = 44,
    CENTIPEDE_SEGMENT = 45,
    // 46 has no name.
    FIRST_TEXT = 47,  // text in blue: each text element is a background colour
    WHITE_ON_BLACK_TEXT = 53,
    LAST_TEXT = 61,
};

inline bool isText(int element) {
    return element >= FIRST_TEXT && element <= LAST_TEXT;
}
// Background colour of a text element: 47..52 give 1..6, 53 gives 0, 54..61 give 8..15.
int textBackground(int element);
// The element's name as the palettes and the object language use it; empty when it has none.
const char* elementName(int element);
// The character the element is drawn with, for elements without a drawing rule of their own.
uint8_t elementGlyph(int element, uint8_t charForEmpty, uint8_t charForInvisible);

}  // namespace world
