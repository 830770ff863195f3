#include "platform/key.h"

namespace platform {

uint8_t altLetterScan(char letter) {
    // Scan codes of the letter keys, row by row of the PC keyboard, in alphabetical order.
    static constexpr uint8_t SCAN_OF_LETTER[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                   36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                   31, 20, 22, 47, 17, 45, 21, 44};
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return 0;
    return SCAN_OF_LETTER[letter - 'A'];
}

}  // namespace platform
