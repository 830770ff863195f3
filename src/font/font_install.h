// Putting a font on the display. In compatibility mode all three do nothing.
#pragma once

#include "font/glyphs/font.h"
#include "platform/machine.h"

namespace font {

void installFont(platform::Machine& m, const Font& font, bool compatibilityMode);
void installGlyph(platform::Machine& m, int code, const Glyph& glyph, bool compatibilityMode);
// 80 × 25 colour text with 350 scan lines; the screen is cleared and the adapter's own font
// comes back (the caller installs the working font afterwards).
void setFontScreenMode(platform::Machine& m, bool compatibilityMode);

}  // namespace font
