/*
 * Writes the platform's value types as readable text into GoogleTest messages. The overloads sit
 * in the namespace of those types because GoogleTest finds PrintTo through the argument's own
 * namespace.
 */
#include "support/printers.h"

#include <iomanip>

#include "support/screen_rows.h"

namespace platform {

// The attribute is padded to two hex digits, 14 as 0x0e; std::dec then keeps later numbers on the
// stream decimal.
void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "{ch " << static_cast<int>(cell.ch);
    if (cell.ch >= 32 && cell.ch < 127) *out << " '" << static_cast<char>(cell.ch) << "'";
    *out << ", attr 0x" << std::hex << std::setw(2) << std::setfill('0')
         << static_cast<int>(cell.attr) << std::dec << "}";
}

// Shift and pasted are added after whichever form was chosen: code 65 with Shift gives "char 65
// 'A' with Shift".
void PrintTo(const Key& key, std::ostream* out) {
    if (key.none()) {
        *out << "no key";
    } else if (key.extended()) {
        *out << "scan " << static_cast<int>(key.scan);
    } else {
        *out << "char " << static_cast<int>(key.ch);
        if (key.ch >= 32 && key.ch < 127) *out << " '" << static_cast<char>(key.ch) << "'";
    }
    if (key.shift) *out << " with Shift";
    if (key.pasted) *out << " (pasted)";
}

void PrintTo(const ScreenPos& pos, std::ostream* out) {
    *out << "row " << pos.row << ", column " << pos.col;
}

void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << "rows " << rect.top << ".." << rect.bottom << ", columns " << rect.left << ".."
         << rect.right;
}

void PrintTo(const Page& page, std::ostream* out) {
    *out << "the screen's characters:";
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        *out << "\n  " << (row < 10 ? " " : "") << row << " \""
             << testing_support::screenRow(page, row) << "\"";
}

}  // namespace platform
