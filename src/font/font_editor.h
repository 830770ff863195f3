// The font editor: one character of the font at a time as a 14 × 8 grid of pixels, edited
// with keys, each change shown on the display at once; load and save of font programs.
#pragma once

#include <string>

#include "font/glyphs/font.h"
#include "platform/known_files.h"
#include "platform/machine.h"

namespace font {

// The name the font editor offers for Save when it has none yet.
inline const std::string DEFAULT_FONT_PROGRAM_NAME = "FONT.COM";

// What the font editor keeps from one call to the next, for the whole run: the character it
// reopens on, and the name its Save offers (not the world's font file name).
struct FontEditorMemory {
    int code = 0;
    std::string fileName;
};

// Runs until Esc. `font` is changed in place and put on the display glyph by glyph (nothing
// reaches the display in compatibility mode); `code` is the character edited (0..255), kept
// so that the editor reopens on it; `fileName` is the name Save offers and Load leaves behind
// ("FONT.COM" when empty at entry). `standardFont` is what F4 reverts a character to. Save asks
// before it replaces a file that `files` says this run did not write, and notes what it wrote
// there. The caller redraws the screen afterwards.
void editFont(platform::Machine& m, Font& font, int& code, std::string& fileName,
              const Font& standardFont, bool compatibilityMode, platform::KnownFiles& files);

}  // namespace font
