// A board drawn the way the editor draws one: tiles from the editor's palettes in their usual
// colours, text as F4 types it, objects as F5 places them and the player as F1 moves it; as in
// the editor, nothing is drawn over the player. The sample world's boards are sketched with it.
// A mistake in a sketch (a stat over another, a map row of the wrong width) throws
// std::invalid_argument.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "program_editor/language/library_file.h"
#include "tools/board_edits/palette_tables.h"
#include "world/format/model.h"

namespace sample_world {

// What a character of a board's map stands for: a palette's entry in a colour.
struct MapTile {
    const tools::Palette* palette;
    char key;
    uint8_t colour;  // the current colour it is placed in
};
using MapLegend = std::map<char, MapTile>;
// The board's 25 rows of 60 characters; a blank is an empty tile.
using BoardMap = std::array<std::string_view, world::BOARD_HEIGHT>;

class BoardSketch {
public:
    // A cleared board: only the player, in the middle.
    explicit BoardSketch(std::string title);

    // Every character of the map by the legend; a character it lacks stops the sketch.
    void paint(const BoardMap& map, const MapLegend& legend);
    // The tile on every tile of the rectangle from (x1, y1) to (x2, y2).
    void fill(int x1, int y1, int x2, int y2, const MapTile& tile);
    // Empty tiles on the rectangle.
    void clear(int x1, int y1, int x2, int y2);
    // A palette entry on one tile. Returns the stat it comes with (a passage's, a creature's),
    // or nothing for a tile without one (or the player's tile, left as it is).
    world::StatRecord* put(int x, int y, const MapTile& tile);
    // A passage leading to `destination`, in the passage colour of `current`.
    void passage(int x, int y, uint8_t current, int destination);
    // Text tiles from (x, y) on, in the text colour of `current`'s background.
    void text(int x, int y, std::string_view line, uint8_t current);
    // The object of the library whose list name begins with `name`; a name the library lacks
    // stops the sketch.
    void libraryObject(int x, int y, const program_editor::Library& library, std::string_view name);
    // An object of the sample's own: its character, colour and program (lines ended by "\n").
    void object(int x, int y, uint8_t character, uint8_t colour, std::string_view program,
                int16_t cycle = 3);
    // A scroll holding the text.
    void scroll(int x, int y, std::string_view text);
    void player(int x, int y);
    void exits(platform::IntIndexed<uint8_t, 4> northSouthWestEast);
    void dark();

    // The board record, as the editor stores and saves one.
    std::string record() const;

private:
    world::Board board_;
    std::string title_;

    void attach(int x, int y, uint8_t element, uint8_t colour, const world::StatRecord& record);
    // put() of an entry that carries a stat, on a tile that is not the player's.
    world::StatRecord& putStat(int x, int y, const MapTile& tile);
};

}  // namespace sample_world
