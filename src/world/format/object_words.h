// The words of the object language that name the game's colours and elements, in lower case:
// the element names the game takes in commands are its names with blanks and punctuation left
// out. Both the program editor's colouring and the world check read programs by them.
#pragma once

#include <array>
#include <string_view>

namespace world {

inline constexpr std::array<std::string_view, 7> COLOUR_WORDS = {"blue",   "green",  "cyan", "red",
                                                                 "purple", "yellow", "white"};
inline constexpr std::array<std::string_view, 42> ELEMENT_WORDS = {
    "empty",       "monitor",     "player",   "ammo",       "torch",   "gem",       "key",
    "door",        "scroll",      "passage",  "duplicator", "bomb",    "energizer", "star",
    "clockwise",   "counter",     "bullet",   "water",      "forest",  "solid",     "normal",
    "breakable",   "boulder",     "sliderns", "sliderew",   "fake",    "invisible", "blinkwall",
    "transporter", "line",        "ricochet", "bear",       "ruffian", "object",    "slime",
    "shark",       "spinninggun", "pusher",   "lion",       "tiger",   "head",      "segment",
};

}  // namespace world
