#include "font/font_install.h"

namespace font {

void installFont(platform::Machine& m, const Font& font, bool compatibilityMode) {
    if (compatibilityMode) return;
    m.loadGlyphs(0, platform::GLYPH_COUNT, font.data());
}

void installGlyph(platform::Machine& m, int code, const Glyph& glyph, bool compatibilityMode) {
    // A code outside 0..255 would land on another character's shape: ignore it.
    if (compatibilityMode || code < 0 || code >= platform::GLYPH_COUNT) return;
    m.loadGlyphs(code, 1, glyph.data());
}

void setFontScreenMode(platform::Machine& m, bool compatibilityMode) {
    if (compatibilityMode) return;
    m.setTextMode350();
}

}  // namespace font
