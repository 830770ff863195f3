// Where the text screen goes in the window.
#include "platform/sdl/viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using platform::Rect;

// The space available on the desktop, and the window size expected for it.
struct SizeCase {
    int usableWidth, usableHeight;
    bool stretched;
    int width, height;
};

// The screen is 640 x 350, or 640 x 480 stretched, and both directions must have room for the
// factor. 1366 x 660 is wide enough for 2, but 700 lines do not fit in 660, so it gets 1.
TEST(ViewportTest, FirstWindowIsTwiceTheScreenOrTheLargestThatFits) {
    const SizeCase cases[] = {
        {1920, 1080, false, 1280, 700}, {3840, 2160, false, 1280, 700},  // 2, not more
        {1280, 700, false, 1280, 700},  {1024, 740, false, 640, 350},
        {1366, 660, false, 640, 350},   {600, 300, false, 640, 350},  // never below 1
        {1920, 1080, true, 1280, 960},  {1366, 740, true, 640, 480},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight));
        const Rect size = platform::initialWindowSize(c.usableWidth, c.usableHeight, c.stretched);
        EXPECT_EQ(size.w, c.width);
        EXPECT_EQ(size.h, c.height);
    }
}

struct PlaceCase {
    int windowWidth, windowHeight;
    bool stretched;
    Rect picture;
};

// In 1920 x 1080 the factor is 3, and the 30 spare lines leave 15 above. Below 1x sizes and
// margins round down: a width of 400 gives 350 * 400 / 640 = 218.75, so 218 lines, with (400 -
// 218) / 2 = 91 above.
TEST(ViewportTest, PictureTakesTheLargestWholeFactorCentred) {
    const PlaceCase cases[] = {
        {1280, 700, false, {0, 0, 1280, 700}},
        {1920, 1080, false, {0, 15, 1920, 1050}},
        {1920, 1080, true, {320, 60, 1280, 960}},
        {1300, 1000, false, {10, 150, 1280, 700}},
        {640, 480, true, {0, 0, 640, 480}},
        // Smaller than 1x: the same shape, as large as fits.
        {320, 175, false, {0, 0, 320, 175}},
        {400, 400, false, {0, 91, 400, 218}},
        {640, 200, false, {137, 0, 365, 200}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        const Rect picture = platform::placePicture(c.windowWidth, c.windowHeight, c.stretched);
        EXPECT_EQ(picture.x, c.picture.x);
        EXPECT_EQ(picture.y, c.picture.y);
        EXPECT_EQ(picture.w, c.picture.w);
        EXPECT_EQ(picture.h, c.picture.h);
    }
}

// Entry i names the source pixel shown at window pixel i: at factor 2, pixels 4 and 5 both show
// source pixel 2.
TEST(ViewportTest, WholeFactorRepeatsEveryPixelEqually) {
    const auto source = platform::nearestSourcePixels(1280, 640);
    for (int i = 0; i < 1280; ++i) ASSERT_EQ(source[i], i / 2) << i;
}

// The heights 480, 960 and 1080 enlarge the 350 lines. At 300 some lines must be left out, so only
// order and bounds are checked there.
TEST(ViewportTest, StretchShowsEveryScanLineInOrder) {
    for (const int height : {480, 960, 1080, 300}) {
        SCOPED_TRACE(height);
        const auto source = platform::nearestSourcePixels(height, 350);
        EXPECT_TRUE(std::is_sorted(source.begin(), source.end()));
        EXPECT_EQ(source.front(), 0);
        EXPECT_LE(source.back(), 349);
        // Enlarged, no scan line may be skipped (a glyph would lose a line).
        if (height >= 350) {
            // The set removes repeats. As the values are sorted from 0 to at most 349, 350
            // distinct ones mean that every line is there.
            EXPECT_EQ(std::set<int>(source.begin(), source.end()).size(), 350u);
        }
    }
}

}  // namespace

namespace {

using platform::cellAtPoint;
using platform::CellMapping;
using platform::CellPoint;

TEST(ViewportTest, TheMouseFindsTheCellUnderItAtEveryScale) {
    struct Case {
        const char* what;
        CellMapping mapping;
        int x, y;
        CellPoint cell;
    };
    // 2x in a 1280 x 700 window; 3x centred in 1920 x 1080 (15 lines above and below); 4:3 at
    // 2x (480 lines of 350 stretched to 960); a window below 1x; points of two pixels each.
    const CellMapping twice{{0, 0, 1280, 700}};
    const CellMapping thrice{{0, 15, 1920, 1050}};
    const CellMapping stretched{{0, 0, 1280, 960}};
    const CellMapping small{{0, 0, 320, 175}};
    // The last two values turn window points into pixels: point 639,349 becomes pixel 1278,698,
    // which lies in cell 80,25.
    const CellMapping retina{{0, 0, 1280, 700}, 2.0, 2.0};
    const Case cases[] = {
        {"2x top-left", twice, 0, 0, {1, 1}},
        {"2x last pixel of the first cell", twice, 15, 27, {1, 1}},
        {"2x next cell", twice, 16, 28, {2, 2}},
        {"2x bottom-right", twice, 1279, 699, {80, 25}},
        {"3x above the picture", thrice, 10, 14, {1, 0}},
        {"3x first row", thrice, 10, 15, {1, 1}},
        {"3x cell 40, 13", thrice, 39 * 24, 15 + 12 * 42, {40, 13}},
        {"3x below the picture", thrice, 1919, 1066, {80, 26}},
        {"4:3 row 13", stretched, 100, 470, {7, 13}},
        {"4:3 last row", stretched, 100, 959, {7, 25}},
        {"below 1x", small, 319, 174, {80, 25}},
        {"below 1x, the middle", small, 160, 87, {41, 13}},
        {"points of two pixels", retina, 639, 349, {80, 25}},
        {"left of the picture", thrice, -1, 500, {0, 12}},
    };
    // The row with x = -1 needs division that rounds down. Plain integer division would give -1 /
    // 24 = 0 and so column 1 instead of 0.
    for (const Case& c : cases) EXPECT_EQ(cellAtPoint(c.mapping, c.x, c.y), c.cell) << c.what;
}

}  // namespace
