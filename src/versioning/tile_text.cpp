/*
 * Translates between a row of board cells and its line of text. The colour part decides how a
 * picture character is read: "E" with 0F is element 1 in colour 0F, while "E" with T0 is text
 * element 47 showing that letter. Reading therefore needs both parts of a column before it can set
 * the cell.
 */
#include "versioning/tile_text.h"

#include <array>

#include "platform/cp437.h"
#include "versioning/text_values.h"

namespace versioning {

namespace {

// Elements 0..46, mostly as the game draws them; where two would look alike one takes
// another character.
constexpr std::array<char32_t, world::FIRST_TEXT> NAMED_SYMBOLS = {
    U' ', U'E',  U'X', U'M', U'☻', U'ä', U'¥', U'♦', U'♀', U'◙', U'Φ', U'≡', U'·', U'♂', U'⌂', U'|',
    U'/', U'\\', U'°', U'░', U'♠', U'█', U'▓', U'▒', U'■', U'↕', U'↔', U'≈', U'¬', U'╬', U'↨', U'┼',
    U'*', U'═',  U'Ö', U'♣', U'☺', U'%', U'^', U'↑', U'►', U'Ω', U'π', U'║', U'Θ', U'O', U'x',
};
// Elements 62..255, which have no name, are shown as the letters from U+0100 on.
constexpr char32_t UNNAMED_FIRST = 0x0100;
constexpr int FIRST_UNNAMED = world::LAST_TEXT + 1;
// T is no hexadecimal digit, so it cannot be mistaken for the first half of a colour.
constexpr char TEXT_MARK = 'T';

}  // namespace

// Callers must sort out text elements first, as tileRowText does; for them the subtraction would
// go below zero. Element 62 gives U+0100, 70 gives U+0108 and 255 gives U+01C1.
char32_t elementSymbol(uint8_t element) {
    if (element < NAMED_SYMBOLS.size()) return NAMED_SYMBOLS[element];
    return UNNAMED_FIRST + static_cast<char32_t>(element - FIRST_UNNAMED);
}

std::optional<uint8_t> elementOfSymbol(char32_t symbol) {
    for (size_t element = 0; element < NAMED_SYMBOLS.size(); ++element)
        if (NAMED_SYMBOLS[element] == symbol) return static_cast<uint8_t>(element);
    if (symbol >= UNNAMED_FIRST && symbol <= UNNAMED_FIRST + (255 - FIRST_UNNAMED))
        return static_cast<uint8_t>(symbol - UNNAMED_FIRST + FIRST_UNNAMED);
    return std::nullopt;
}

std::string tileRowText(const world::Board& board, int y) {
    std::string picture;
    std::string colours;
    for (int x = 1; x <= world::BOARD_WIDTH; ++x) {
        const int cell = world::tileIndex(x, y);
        const uint8_t element = board.element[cell];
        const uint8_t colour = board.colour[cell];
        if (world::isText(element)) {
            // A text tile keeps its character in the colour byte, so that byte goes into the
            // picture, and the colour part has to name the element instead.
            platform::appendUtf8(picture, glyphOf(colour));
            colours += TEXT_MARK;
            // The difference is at most 14, so its low digit says it all: element 58 is 11 places
            // on, "0B", and is written TB.
            colours += hexByte(static_cast<uint8_t>(element - world::FIRST_TEXT))[1];
        } else {
            platform::appendUtf8(picture, elementSymbol(element));
            colours += hexByte(colour);
        }
    }
    return picture + " " + colours;
}

// The row number is not checked, so callers must pass one on the board. Cells are set column by
// column: after a failure at column 10, columns 1 to 9 already hold the new tiles.
platform::Status readTileRow(std::string_view text, int y, world::Board& board) {
    std::array<char32_t, world::BOARD_WIDTH> picture{};
    size_t at = 0;
    // Picture characters take differing numbers of bytes, so the colour part can be found only by
    // decoding all 60 of them first.
    for (char32_t& symbol : picture) {
        if (at >= text.size()) return platform::Failure{"the row has fewer than 60 tiles"};
        at += platform::decodeUtf8(text, at, symbol);
    }
    const std::string_view colours = text.substr(at);
    // From here on one character is one byte, so the length must be exactly 121, and with the
    // blank at 0, column x has its pair at 2x - 1 and 2x: column 1 at 1 and 2, column 60 at 119
    // and 120.
    if (colours.size() != 1 + 2 * world::BOARD_WIDTH || colours[0] != ' ')
        return platform::Failure{
            "the row's 60 tiles must be followed by a blank and 120 colour characters"};
    for (int x = 1; x <= world::BOARD_WIDTH; ++x) {
        const int cell = world::tileIndex(x, y);
        const char first = colours[static_cast<size_t>(2 * x - 1)];
        const std::optional<int> second = hexDigitValue(colours[static_cast<size_t>(2 * x)]);
        const char32_t symbol = picture[static_cast<size_t>(x - 1)];
        const std::string where = "column " + std::to_string(x) + ": ";
        // TF does not pass, as there are only fifteen text elements; it falls through and is
        // refused below because T is no digit.
        if (first == TEXT_MARK && second && *second <= world::LAST_TEXT - world::FIRST_TEXT) {
            const std::optional<uint8_t> character = byteOfGlyph(symbol);
            if (!character)
                return platform::Failure{where + "no character shows as the text tile's symbol"};
            board.element[cell] = static_cast<uint8_t>(world::FIRST_TEXT + *second);
            board.colour[cell] = *character;
            continue;
        }
        const std::optional<int> high = hexDigitValue(first);
        const std::optional<uint8_t> element = elementOfSymbol(symbol);
        if (!high || !second)
            return platform::Failure{
                where + "the colour must be two hexadecimal digits, or T and a digit 0..E"};
        if (!element) return platform::Failure{where + "no element is shown as this symbol"};
        board.element[cell] = *element;
        board.colour[cell] = static_cast<uint8_t>(*high * 16 + *second);
    }
    return {};
}

}  // namespace versioning
