/*
 * Packs foreground and background numbers into one attribute byte and unpacks them again, blinking
 * included.
 */
#include "platform/attributes.h"

namespace platform {

uint8_t makeAttribute(int foreground, int background) {
    // Blinking moves into bit 7: foreground 20 on background 1 gives 148.
    if (foreground > 15) {
        foreground -= 16;
        background += 8;
    }
    return static_cast<uint8_t>(16 * background + foreground);
}

int foregroundOf(uint8_t attribute) {
    return attribute % 16 + (attribute >= 128 ? 16 : 0);
}

int backgroundOf(uint8_t attribute) {
    const int background = attribute / 16;
    return background > 7 ? background - 8 : background;
}

}  // namespace platform
