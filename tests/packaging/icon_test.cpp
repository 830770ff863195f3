// The icon: the lit pixels of the standard font's glyph, read here from the font's bytes
// rather than through the raster, enlarged whole in the middle of a square of the background
// colour; and the build's icon files, each of the size its folder names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "font/glyphs/font_file.h"
#include "packaging/icon_picture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using packaging::iconPicture;
using testing_support::readFile;

font::Font standardFont() {
    const auto font = font::readStandardFontFrom({QUILLAN_SOURCE_DIR "/assets"});
    EXPECT_TRUE(font) << font.error().what;
    return font.value_or(font::Font{});
}

bool lit(const font::Font& font, int x, int y) {
    return (font[packaging::ICON_CHARACTER * platform::GLYPH_HEIGHT + y] >> (7 - x)) & 1;
}

class IconSize : public ::testing::TestWithParam<int> {};

TEST_P(IconSize, IsTheGlyphsLitPartEnlargedWholeInTheMiddle) {
    const int size = GetParam();
    const font::Font font = standardFont();
    const auto icon = iconPicture(font, size);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    const uint8_t foreground = packaging::ICON_ATTRIBUTE & 0x0F;
    const uint8_t background = packaging::ICON_ATTRIBUTE >> 4;

    // The glyph's lit box, from the font's bits.
    int left = 8, right = -1, top = 14, bottom = -1;
    for (int y = 0; y < platform::GLYPH_HEIGHT; ++y)
        for (int x = 0; x < 8; ++x)
            if (lit(font, x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the icon's glyph is blank in the standard font";
    const int width = right - left + 1, height = bottom - top + 1;
    // The icon's lit box: where its foreground pixels lie.
    int iconLeft = size, iconRight = -1, iconTop = size, iconBottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t pixel = icon->at(x, y);
            ASSERT_TRUE(pixel == foreground || pixel == background) << x << "," << y;
            if (pixel == foreground) {
                iconLeft = std::min(iconLeft, x), iconRight = std::max(iconRight, x);
                iconTop = std::min(iconTop, y), iconBottom = std::max(iconBottom, y);
            }
        }
    const int factor = (iconRight - iconLeft + 1) / width;
    ASSERT_GE(factor, 1);
    EXPECT_EQ(iconRight - iconLeft + 1, width * factor);
    EXPECT_EQ(iconBottom - iconTop + 1, height * factor);
    // Every icon pixel is the glyph pixel it enlarges.
    for (int y = 0; y < height * factor; ++y)
        for (int x = 0; x < width * factor; ++x)
            ASSERT_EQ(icon->at(iconLeft + x, iconTop + y) == foreground,
                      lit(font, left + x / factor, top + y / factor))
                << x << "," << y;
    // In the middle, with an eighth of the side clear, and as large as that allows.
    EXPECT_LE(std::abs(iconLeft - (size - 1 - iconRight)), 1);
    EXPECT_LE(std::abs(iconTop - (size - 1 - iconBottom)), 1);
    const int room = size - size / 8, longest = std::max(width, height);
    EXPECT_TRUE(factor == 1 || longest * factor <= room) << factor;
    EXPECT_GT(longest * (factor + 1), room) << factor;
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconSize,
                         ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

TEST(Icon, AGlyphWithNoLitPixelMakesNoIcon) {
    EXPECT_FALSE(iconPicture(font::Font{}, 48));
}

// Each file the build made is a PNG whose header gives the size of its folder's name.
TEST(Icon, TheBuiltIconFilesAreOfTheSizesTheirFoldersName) {
    const fs::path theme = QUILLAN_BUILD_DIR "/share/icons/hicolor";
    int files = 0;
    for (const auto& folder : fs::directory_iterator(theme)) {
        const std::string name = folder.path().filename().string();
        const std::string png = readFile((folder.path() / "apps/quillan.png").string());
        ASSERT_GE(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
        const auto number = [&](size_t at) {
            return (static_cast<uint8_t>(png[at]) << 24) |
                   (static_cast<uint8_t>(png[at + 1]) << 16) |
                   (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
        };
        const std::string side = std::to_string(number(16));
        EXPECT_EQ(name, side + "x" + std::to_string(number(20)));
        EXPECT_EQ(name, side + "x" + side);
        ++files;
    }
    EXPECT_GT(files, 0) << "no icon in " << theme;
}

}  // namespace
