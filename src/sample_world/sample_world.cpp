/*
 * Builds the sample's two files in memory and leaves the writing to the caller. The six board
 * sketches become records, which are encoded behind a header that starts play in the village and
 * names the font. The font is a copy of the standard one with two characters replaced.
 */
#include "sample_world/sample_world.h"

#include <vector>

#include "font/glyphs/font_file.h"
#include "sample_world/sample_names.h"
#include "world/format/world_file.h"
#include "world/format/world_header.h"

namespace sample_world {

namespace {

// 14 rows, the leftmost pixel in bit 7.
constexpr font::Glyph LIGHTHOUSE = {0x18, 0x3C, 0x7E, 0x24, 0x3C, 0x24, 0x3C,
                                    0x24, 0x66, 0x7E, 0x66, 0x7E, 0xFF, 0x00};
constexpr font::Glyph CROWN = {0x00, 0x00, 0x00, 0x99, 0x99, 0xDB, 0xFF,
                               0xFF, 0xA5, 0xFF, 0x7E, 0x00, 0x00, 0x00};

// Characters lie one after another, GLYPH_HEIGHT bytes each. With 14 rows, code 127 starts at byte
// 127 * 14 = 1778; the product is computed as int, so it does not wrap at 255.
void setGlyph(font::Font& font, uint8_t code, const font::Glyph& glyph) {
    for (int line = 0; line < platform::GLYPH_HEIGHT; ++line)
        font[static_cast<size_t>(code * platform::GLYPH_HEIGHT + line)] =
            glyph[static_cast<size_t>(line)];
}

}  // namespace

font::Font sampleFont(const font::Font& standardFont) {
    font::Font font = standardFont;
    setGlyph(font, LIGHTHOUSE_GLYPH, LIGHTHOUSE);
    setGlyph(font, CROWN_GLYPH, CROWN);
    return font;
}

SampleFiles makeSampleWorld(const font::Font& standardFont,
                            const program_editor::Library& library) {
    // The order must be that of SampleBoard: exits and passages name their destination by its
    // number there, so swapping two records would send the player to the wrong board.
    const std::vector<std::string> records = {titleScreen(),   village(library),
                                              forest(library), tower(library),
                                              cellar(library), lanternRoom(library)};
    world::World header;
    header.boardCount = BOARD_COUNT;
    header.startingBoard = VILLAGE;
    header.currentBoard = VILLAGE;
    header.fileName = SAMPLE_WORLD_FILE;
    // The name the editor gives a world after its file, so that a save changes nothing.
    header.name = world::worldNameFromFileName(SAMPLE_WORLD_FILE);
    header.fontFileName = SAMPLE_FONT_FILE;
    return {world::encodeWorldFile(header, records),
            font::fontProgramBytes(sampleFont(standardFont))};
}

}  // namespace sample_world
