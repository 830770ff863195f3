// The sample world the editor is installed with: six boards of a small adventure, made with the
// editor's own palettes, object library, board records and font programs, so that it can be
// made again at any time (make/make_sample_world.cpp, scripts/make-sample-world).
#pragma once

#include <string>

#include "font/glyphs/font.h"
#include "program_editor/language/library_file.h"

namespace sample_world {

// The boards, in world order.
enum SampleBoard : int { TITLE, VILLAGE, FOREST, TOWER, CELLAR, LANTERN_ROOM, BOARD_COUNT };

// Characters the sample's font draws anew: a lighthouse and a crown.
constexpr uint8_t LIGHTHOUSE_GLYPH = 244;
constexpr uint8_t CROWN_GLYPH = 127;

struct SampleFiles {
    std::string world;        // SAMPLE.ZZT
    std::string fontProgram;  // SAMPLE.COM, which the world's header names
};

// The sample world's files, made from the standard font and the object library.
SampleFiles makeSampleWorld(const font::Font& standardFont, const program_editor::Library& library);

// The standard font with the sample's own glyphs.
font::Font sampleFont(const font::Font& standardFont);

// Each board's record.
std::string titleScreen();
std::string village(const program_editor::Library& library);
std::string forest(const program_editor::Library& library);
std::string tower(const program_editor::Library& library);
std::string cellar(const program_editor::Library& library);
std::string lanternRoom(const program_editor::Library& library);

}  // namespace sample_world
