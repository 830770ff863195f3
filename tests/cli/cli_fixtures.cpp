/*
 * Builds the worlds the tool tests read, runs a tool inside the test process and judges the
 * picture it writes. Stat records are byte strings patched field by field, and playableBoard
 * gathers them into a board spec. A tool run catches both output streams in strings beside the
 * status. A picture goes from readPng to cellMismatch, which works out each pixel of one text cell
 * from font bytes, an attribute and the colour table here.
 */
#include "cli_fixtures.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "cli/tools.h"
#include "support/program_run.h"

namespace cli_test {

std::vector<std::filesystem::path> realWorlds() {
    std::vector<std::filesystem::path> worlds;
    // With an error code the walk does not throw: an unreadable folder gives an empty list, and a
    // later error keeps the worlds found so far.
    std::error_code error;
    for (std::filesystem::directory_iterator it(QUILLAN_SHARED_WORLDS, error), end;
         !error && it != end; it.increment(error))
        if (it->path().extension() == ".ZZT") worlds.push_back(it->path());
    return worlds;
}

std::string statAt(uint8_t x, uint8_t y, const std::string& program) {
    return testing_support::statRecord(x, y, program);
}

std::string withByte(std::string record, int position, uint8_t value) {
    record[static_cast<size_t>(position - 1)] = static_cast<char>(value);
    return record;
}

// The low byte goes first: -2 is 0xFFFE, so 0xFE lands at the position and 0xFF right after it.
std::string withWord(std::string record, int position, int16_t value) {
    record[static_cast<size_t>(position - 1)] = static_cast<char>(value & 0xFF);
    record[static_cast<size_t>(position)] = static_cast<char>((value >> 8) & 0xFF);
    return record;
}

testing_support::BoardSpec playableBoard(const std::string& title, std::vector<Tile> tiles,
                                         std::vector<std::string> stats) {
    testing_support::BoardSpec board;
    board.title = title;
    tiles.push_back({30, 13, PLAYER, 0x1F});
    board.runs = runsWith(tiles);
    board.stats = {statAt(30, 13)};
    board.stats.insert(board.stats.end(), stats.begin(), stats.end());
    return board;
}

ToolRun runTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const cli::SidebarSource sidebar = [] {
        platform::Page page{};
        page.fill(platform::Cell{' ', SIDEBAR_MARK});
        return page;
    };
    ToolRun run;
    run.status = cli::runTool(arguments, {out, err}, sidebar);
    run.out = out.str();
    run.err = err.str();
    return run;
}

RgbPicture readPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    RgbPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    // Set after the read has begun, since that step fills in the file's own format. Three bytes a
    // pixel match Rgb, and the row stride of 0 below means rows without padding.
    image.format = PNG_FORMAT_RGB;
    std::vector<Rgb> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    // The size is filled in only after the pixels are decoded, so a failure halfway also returns a
    // picture of 0 by 0.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels = std::move(pixels);
    return picture;
}

FontBytes standardFontBytes() {
    const std::string bytes = testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/STANDARD.CHR");
    FontBytes font{};
    // A shorter file leaves zeros at the end; a longer one is cut at 256 glyphs of 14 bytes.
    std::memcpy(font.data(), bytes.data(), std::min(bytes.size(), font.size()));
    return font;
}

namespace {

// The sixteen colours of the EGA text modes.
constexpr Rgb EGA[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

std::string rgbText(Rgb c) {
    std::ostringstream text;
    text << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
    return text.str();
}

}  // namespace

std::string cellMismatch(const RgbPicture& picture, int scale, int row, int col, uint8_t ch,
                         uint8_t attr, const FontBytes& font) {
    const Rgb foreground = EGA[attr & 0x0F];
    const Rgb background = EGA[(attr >> 4) & 0x07];  // bit 7 blinks, it is no colour
    for (int line = 0; line < 14; ++line) {
        const uint8_t bits = font[static_cast<size_t>(ch) * 14 + line];
        for (int bit = 0; bit < 8; ++bit) {
            const Rgb expected = (bits & (0x80 >> bit)) ? foreground : background;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const int x = ((col - 1) * 8 + bit) * scale + dx;
                    const int y = ((row - 1) * 14 + line) * scale + dy;
                    // This has to come before at(), which does not check its index. An empty
                    // picture from readPng ends here at its first pixel.
                    if (x >= picture.width || y >= picture.height)
                        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") is outside the picture";
                    if (picture.at(x, y) != expected)
                        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                               rgbText(picture.at(x, y)) + ", not " + rgbText(expected);
                }
        }
    }
    return {};
}

}  // namespace cli_test
