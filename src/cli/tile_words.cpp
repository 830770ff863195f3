/*
 * Puts a tile's element and colour byte into words. describeTile treats text elements apart,
 * because their colour byte holds the character and the element itself gives the background. For
 * other tiles it splits the byte and has colourWords look up the names.
 */
#include "cli/tile_words.h"

#include "versioning/text_values.h"
#include "world/format/model.h"

namespace cli {

namespace {

constexpr const char* COLOUR_NAMES[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

std::string colourWords(int foreground, int background, bool blinking) {
    std::string words = std::string(COLOUR_NAMES[foreground]) + " on " + COLOUR_NAMES[background];
    return blinking ? words + ", blinking" : words;
}

}  // namespace

std::string describeTile(const versioning::Tile& tile) {
    if (world::isText(tile.element))
        return "Text " + versioning::inQuotes(std::string(1, static_cast<char>(tile.colour))) +
               ", " + colourWords(15, world::textBackground(tile.element), false);
    const std::string name = world::elementName(tile.element);
    // An element without a name is given by its number.
    const std::string element = name.empty() ? "element " + std::to_string(tile.element) : name;
    // Bits 0 to 3 are the foreground, 4 to 6 the background, 7 the blinking: 0x9E is yellow (14)
    // on blue (1), blinking. The masks keep both indexes inside COLOUR_NAMES.
    return element + ", " +
           colourWords(tile.colour & 15, (tile.colour >> 4) & 7, tile.colour & 128);
}

}  // namespace cli
