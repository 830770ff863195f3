/*
 * Turns one font glyph into a square icon. iconPicture has glyphCell draw the character through
 * the screen rasteriser, finds its lit part with inkBox, then enlarges that part by a whole factor
 * and centres it on the background colour. Pixels stay colour numbers throughout, so a lit pixel
 * is found by comparing it with the attribute's low four bits.
 */
#include "packaging/icon_picture.h"

#include <algorithm>

#include "platform/text_raster.h"

namespace packaging {

cli::Picture glyphCell(const font::Font& font, uint8_t character, uint8_t attribute) {
    platform::Page page{};
    page[0] = {character, attribute};
    // The rasteriser fills a whole 80-column text row, of which only the first cell's pixels are
    // kept.
    std::vector<uint8_t> row(platform::ROW_PIXELS);
    platform::rasteriseRow(page, 1, font, false, platform::TextCursor{}, row.data(), {1, 1});
    cli::Picture cell;
    cell.width = platform::CELL_PIXEL_WIDTH;
    cell.height = platform::GLYPH_HEIGHT;
    constexpr int ROW_WIDTH = platform::SCREEN_COLS * platform::CELL_PIXEL_WIDTH;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) cell.pixels.push_back(row[y * ROW_WIDTH + x]);
    return cell;
}

std::optional<InkBox> inkBox(const cli::Picture& cell, uint8_t foreground) {
    int left = cell.width, right = -1, top = cell.height, bottom = -1;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) {
            if (cell.at(x, y) != foreground) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // right leaves -1 only when a pixel matches. Both ends are inclusive: lit columns 1 to 6 give
    // a width of 6.
    if (right < 0) return std::nullopt;
    return InkBox{left, top, right - left + 1, bottom - top + 1};
}

std::optional<cli::Picture> iconPicture(const font::Font& font, int size) {
    const uint8_t foreground = ICON_ATTRIBUTE & 0x0F;
    const uint8_t background = (ICON_ATTRIBUTE >> 4) & 0x07;
    const cli::Picture cell = glyphCell(font, ICON_CHARACTER, ICON_ATTRIBUTE);
    const auto ink = inkBox(cell, foreground);
    if (!ink) return std::nullopt;
    // For size 48 and ink of 8 × 9, room is 42, the factor is min(5, 4) = 4, and the 32 × 36
    // result starts at left 8, top 6.
    const int room = size - size / 8;
    const int factor = std::max(1, std::min(room / ink->width, room / ink->height));
    const int left = (size - ink->width * factor) / 2;
    const int top = (size - ink->height * factor) / 2;
    cli::Picture icon;
    icon.width = size;
    icon.height = size;
    icon.pixels.assign(static_cast<size_t>(size) * size, background);
    for (int y = 0; y < ink->height * factor; ++y)
        for (int x = 0; x < ink->width * factor; ++x)
            icon.pixels[static_cast<size_t>(top + y) * size + left + x] =
                cell.at(ink->left + x / factor, ink->top + y / factor);
    return icon;
}

}  // namespace packaging
