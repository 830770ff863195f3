/*
 * Builds one board in memory, tile by tile, and encodes it as a board record. The constructor
 * starts from a cleared board, the drawing methods then change its tiles and stats in the order
 * they are called, and record encodes the result. Tiles named by a palette key go through put;
 * objects with a record of their own go straight to attach, which put also uses for its stats. A
 * failed check throws through fail, with the tiles laid so far left in place, so a sketch that
 * threw is not to be used further.
 */
#include "sample_world/board_sketch.h"

#include <stdexcept>

#include "tools/board_edits/palette_tables.h"
#include "tools/board_edits/text_tiles.h"
#include "world/format/board_record.h"

namespace sample_world {

using namespace world;

namespace {

// Program lines as a record holds them.
std::string programText(std::string_view lines) {
    std::string text(lines);
    // One character replaces one, so the length stays the same, and no line end is added after the
    // last line.
    for (char& c : text)
        if (c == '\n') c = world::PROGRAM_LINE_END;
    return text;
}

// Never returns: callers go on to use the iterator or pointer they have just tested, without a
// branch of their own.
void fail(const std::string& what) {
    throw std::invalid_argument("sample world: " + what);
}

}  // namespace

BoardSketch::BoardSketch(std::string title) : title_(std::move(title)) {
    // clearBoard takes a World besides the board; this one is dropped when the constructor ends.
    World scratch;
    clearBoard(scratch, board_);
}

void BoardSketch::paint(const BoardMap& map, const MapLegend& legend) {
    for (int y = 1; y <= BOARD_HEIGHT; ++y) {
        const std::string_view row = map[static_cast<size_t>(y - 1)];
        if (row.size() != BOARD_WIDTH)
            fail(title_ + ", row " + std::to_string(y) + " is not " + std::to_string(BOARD_WIDTH) +
                 " tiles wide");
        for (int x = 1; x <= BOARD_WIDTH; ++x) {
            const char c = row[static_cast<size_t>(x - 1)];
            // A blank leaves the tile as it was, so a map can be painted over an earlier fill.
            if (c == ' ') continue;
            const auto tile = legend.find(c);
            if (tile == legend.end()) fail(title_ + ": no tile for '" + std::string(1, c) + "'");
            put(x, y, tile->second);
        }
    }
}

// Both corners are included: fill(2, 3, 4, 3, tile) lays three tiles. Corners given in reverse
// order lay none.
void BoardSketch::fill(int x1, int y1, int x2, int y2, const MapTile& tile) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) put(x, y, tile);
}

void BoardSketch::clear(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const int cell = tileIndex(x, y);
            // Tested before the check below, which would otherwise take the player for a stat in
            // the way and throw.
            if (board_.statIndex[cell] == PLAYER_SLOT) continue;
            if (board_.statIndex[cell] != 0) fail(title_ + ": clearing a stat");
            board_.element[cell] = EMPTY;
            board_.colour[cell] = 0;
        }
}

// Returns the stat the tile brought, or null for a plain tile or on the player's tile. The key is
// looked up first, so an unknown one throws even there.
StatRecord* BoardSketch::put(int x, int y, const MapTile& tile) {
    const tools::PaletteEntry* entry =
        tools::findPaletteEntry(*tile.palette, static_cast<uint8_t>(tile.key));
    if (!entry) fail(title_ + ": no palette entry " + std::string(1, tile.key));
    const uint8_t colour = tools::defaultColour(*entry, tile.colour);
    const int cell = tileIndex(x, y);
    // As in the editor, nothing is drawn over the player.
    if (board_.statIndex[cell] == PLAYER_SLOT) return nullptr;
    if (entry->stat) {
        attach(x, y, entry->element, colour, tools::newStatRecord(*entry->stat));
        // This points at the board's own record, not a copy, so passage and scroll can finish the
        // stat by writing through it.
        return &*board_.stats[board_.statIndex[cell]];
    }
    if (board_.statIndex[cell] != 0) fail(title_ + ": a tile over a stat");
    board_.element[cell] = entry->element;
    board_.colour[cell] = colour;
    return nullptr;
}

StatRecord& BoardSketch::putStat(int x, int y, const MapTile& tile) {
    StatRecord* stat = put(x, y, tile);
    // Null has two causes: the tile has no stat, or the player stands there and nothing was
    // placed.
    if (!stat) fail(title_ + ": no stat on (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    return *stat;
}

void BoardSketch::passage(int x, int y, uint8_t current, int destination) {
    StatRecord& stat = putStat(x, y, {&tools::ITEM_PALETTE, 'P', current});
    // The destination is kept in one byte, so it must lie in 0..255.
    setStatByte(stat, statfield::P3, static_cast<uint8_t>(destination));
}

void BoardSketch::text(int x, int y, std::string_view line, uint8_t current) {
    for (size_t i = 0; i < line.size(); ++i) {
        const int cell = tileIndex(x + static_cast<int>(i), y);
        if (line[i] == ' ') continue;
        board_.element[cell] = tools::textElementFor(current);
        // In a text tile the element carries the colour and the colour byte the character. "A B"
        // at x = 10 stores 65 in column 10 and 66 in column 12, and leaves column 11 alone.
        board_.colour[cell] = static_cast<uint8_t>(line[i]);
    }
}

void BoardSketch::libraryObject(int x, int y, const program_editor::Library& library,
                                std::string_view name) {
    for (const program_editor::LibraryEntry& entry : library.entries) {
        // The first entry whose name begins with the given text wins, so give enough of the name
        // to tell it from earlier entries.
        if (!entry.name.starts_with(name)) continue;
        const StatRecord record = program_editor::libraryRecord(library, entry);
        // As F5 places it: byte 1 of the record is the tile's colour.
        attach(x, y, OBJECT, statByte(record, statfield::X), record);
        return;
    }
    fail("the library has no object " + std::string(name));
}

void BoardSketch::object(int x, int y, uint8_t character, uint8_t colour, std::string_view program,
                         int16_t cycle) {
    StatRecord record = tools::newStatRecord({cycle, character, 0});
    record += programText(program);
    // Set after the program is appended, because the length is what the record holds beyond its
    // header; it has to fit 16 signed bits.
    setStatWord(record, statfield::PROGRAM_LENGTH,
                static_cast<int16_t>(record.size() - statfield::HEADER_SIZE));
    attach(x, y, OBJECT, colour, record);
}

void BoardSketch::scroll(int x, int y, std::string_view text) {
    StatRecord& stat = putStat(x, y, {&tools::ITEM_PALETTE, 'S', 0});
    stat += programText(text);
    setStatWord(stat, statfield::PROGRAM_LENGTH,
                static_cast<int16_t>(stat.size() - statfield::HEADER_SIZE));
}

void BoardSketch::player(int x, int y) {
    // put and clear spare the tile where the player stands when they run, so it matters whether
    // tiles are laid before or after this move.
    tools::movePlayerTo(board_, x, y);
}

void BoardSketch::exits(platform::IntIndexed<uint8_t, 4> northSouthWestEast) {
    board_.settings.exits = northSouthWestEast;
}

void BoardSketch::dark() {
    board_.settings.dark = 1;
}

std::string BoardSketch::record() const {
    const platform::Result<std::string> bytes = encodeBoardRecord(board_, title_);
    if (!bytes) fail(title_ + ": " + bytes.error().what);
    return *bytes;
}

void BoardSketch::attach(int x, int y, uint8_t element, uint8_t colour, const StatRecord& record) {
    const int cell = tileIndex(x, y);
    // The player's tile counts as taken too, so object and libraryObject throw there, where put
    // would quietly skip it.
    if (board_.statIndex[cell] != 0)
        fail(title_ + ": two stats on (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    board_.element[cell] = element;
    board_.colour[cell] = colour;
    // 0 cannot be a slot given out, as statIndex uses it for a tile without a stat; here it means
    // that no slot was left.
    if (attachStatAt(board_, cell, x, y, record) == 0) fail(title_ + ": more than 151 stats");
}

}  // namespace sample_world
