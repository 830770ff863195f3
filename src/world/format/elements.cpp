/*
 * Answers what an element id is called and drawn with, from one table for ids below FIRST_TEXT and
 * by rule for the rest. Ids outside the table get a fallback instead of an error.
 */
#include "world/format/elements.h"

namespace world {

namespace {

// A row's position is its element id, so a row inserted or dropped midway shifts all later ones.
struct ElementInfo {
    const char* name;
    uint8_t glyph;
};

// Name and drawn character of elements 0..46, by id; text (47..61) and 62..255 follow rules
// below.
constexpr ElementInfo ELEMENTS[FIRST_TEXT] = {
    {"Empty", 0},
    {"Board edge", 'E'},
    {"", 'X'},
    {"Monitor", 'M'},
    {"Player", 2},
    {"Ammo", 132},
    {"Torch", 157},
    {"Gem", 4},
    {"Key", 12},
    {"Door", 10},
    {"Scroll", 232},
    {"Passage", 240},
    {"Duplicator", 250},
    {"Bomb", 11},
    {"Energizer", 127},
    {"Star", 124},
    {"Clockwise conveyor", '/'},
    {"Counter-clockwise conveyor", 92},
    {"Bullet", 248},
    {"Water", 176},
    {"Forest", 176},
    {"Solid wall", 219},
    {"Normal wall", 178},
    {"Breakable wall", 177},
    {"Boulder", 254},
    {"Slider (NS)", 18},
    {"Slider (EW)", 29},
    {"Fake wall", 178},
    {"Invisible wall", 176},
    {"Blink wall", 206},
    {"Transporter", '?'},
    {"Line", 249},
    {"Ricochet", 42},
    {"Horizontal blink wall ray", 205},
    {"Bear", 153},
    {"Ruffian", 5},
    {"Object", 0},
    {"Slime", 42},
    {"Shark", 94},
    {"Spinning gun", 24},
    {"Pusher", 30},
    {"Lion", 234},
    {"Tiger", 227},
    {"Vertical blink wall ray", 186},
    {"Centipede head", 233},
    {"Centipede segment", 79},
    {"", 'X'},
};

}  // namespace

// The id is not checked: 46 would give 0 just as 53 does, so test isText first. No text id gives
// 7, since 54 - 53 + 7 is already 8.
int textBackground(int element) {
    if (element == WHITE_ON_BLACK_TEXT) return 0;
    if (element < WHITE_ON_BLACK_TEXT) return element - FIRST_TEXT + 1;
    return element - WHITE_ON_BLACK_TEXT + 7;
}

const char* elementName(int element) {
    if (element >= 0 && element < FIRST_TEXT) return ELEMENTS[element].name;
    return isText(element) ? "Text" : "";
}

// The two caller-chosen characters are tested first, so the table's glyphs for these elements are
// not used here. Text ids get 'X' like unknown ones.
uint8_t elementGlyph(int element, uint8_t charForEmpty, uint8_t charForInvisible) {
    if (element == EMPTY) return charForEmpty;
    if (element == INVISIBLE_WALL) return charForInvisible;
    if (element >= 0 && element < FIRST_TEXT) return ELEMENTS[element].glyph;
    return 'X';
}

}  // namespace world
