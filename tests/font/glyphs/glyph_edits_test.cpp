/*
 * Checks the glyph edits by running them on small glyphs and comparing the results with the glyphs
 * expected. Both sides go through picture() first, so a failure prints two readable shapes; only
 * the pixel test at the end compares raw bytes. The table tests share one pattern: an array of
 * named cases and a loop that adds the case name to the message. Edits are called as plain
 * function pointers that take a const glyph and return a new one, so REFERENCE can serve several
 * tests unchanged.
 */
#include "font/glyphs/glyph_edits.h"

#include <gtest/gtest.h>

#include "font/glyphs/font_fixtures.h"
#include "font/glyphs/glyph_pictures.h"

namespace {

using font::Glyph;
using glyph_pictures::fullGlyph;
using glyph_pictures::glyphFrom;
using glyph_pictures::picture;

using Edit = Glyph (*)(const Glyph&);

// Two pixels top left, one at the right of line 1, four at the right of the bottom line:
// no edit leaves it as it was, and every edit moves it somewhere else.
const Glyph REFERENCE = {0xC0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F};

// Pairs an edit with the bytes it must make of REFERENCE; the name only labels a failure.
struct EditCase {
    const char* name;
    Edit edit;
    Glyph expected;
};

// The expected bytes can be worked out by hand. Rotating left turns 0xC0 (11000000) into 0x81,
// because the pixel pushed out at the left returns at the right, and 0x0F into 0x1E. Rotating
// right turns 0x01 into 0x80 and 0x0F into 0x87.
TEST(GlyphEdits, EachEditOfTheReferenceGlyph) {
    const EditCase cases[] = {
        {"rotatedUp", font::rotatedUp, {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0xC0}},
        {"rotatedDown", font::rotatedDown, {0x0F, 0xC0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"rotatedLeft", font::rotatedLeft, {0x81, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1E}},
        {"rotatedRight", font::rotatedRight, {0x60, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x87}},
        {"negative",
         font::negative,
         {0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}},
        {"flipped", font::flipped, {0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0xC0}},
        {"mirrored", font::mirrored, {0x03, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0}},
    };
    for (const EditCase& c : cases)
        EXPECT_EQ(picture(c.edit(REFERENCE)), picture(c.expected)) << c.name;
}

// These three edits are their own inverses. The empty and full glyphs cover the extremes, and the
// pattern glyph brings lines that differ from one another.
TEST(GlyphEdits, NegativeFlipAndMirrorTwiceGiveBackTheGlyph) {
    const Glyph glyphs[] = {REFERENCE, Glyph{}, fullGlyph(),
                            font::glyphOf(65, font_fixtures::patternFont(1))};
    const std::pair<const char*, Edit> edits[] = {
        {"negative", font::negative}, {"flipped", font::flipped}, {"mirrored", font::mirrored}};
    for (const Glyph& glyph : glyphs)
        for (const auto& [name, edit] : edits)
            EXPECT_EQ(picture(edit(edit(glyph))), picture(glyph))
                << name << " of" << picture(glyph);
}

// A full turn is 14 steps vertically and 8 horizontally. A rotation that dropped the pixels at the
// edge instead of wrapping them would end in an empty glyph here.
TEST(GlyphEdits, RotationsComeRoundAndUndoEachOther) {
    const Glyph glyph = font::glyphOf(200, font_fixtures::patternFont(3));
    Glyph up = glyph, left = glyph;
    for (int i = 0; i < 14; ++i) up = font::rotatedUp(up);
    for (int i = 0; i < 8; ++i) left = font::rotatedLeft(left);
    EXPECT_EQ(picture(up), picture(glyph)) << "14 lines up";
    EXPECT_EQ(picture(left), picture(glyph)) << "8 pixels left";
    // Opposite rotations must cancel. This alone would also pass if the two directions were
    // swapped; the table of single edits pins down which way each one goes.
    EXPECT_EQ(picture(font::rotatedDown(font::rotatedUp(glyph))), picture(glyph));
    EXPECT_EQ(picture(font::rotatedRight(font::rotatedLeft(glyph))), picture(glyph));
}

TEST(GlyphEdits, RotatingRightBringsTheRightmostPixelBackAtTheLeft) {
    // glyphFrom leaves the lines not given clear, so these are single pixels on the top line: 0x01
    // and 0x80.
    const Glyph rightmost = glyphFrom({".......#"});
    const Glyph leftmost = glyphFrom({"#......."});
    EXPECT_EQ(picture(font::rotatedRight(rightmost)), picture(leftmost));
    EXPECT_EQ(picture(font::rotatedLeft(leftmost)), picture(rightmost));
}

// The glyph to outline and the outline expected; the original pixels are not part of the result.
struct OutlineCase {
    const char* name;
    Glyph before;
    Glyph after;
};

TEST(GlyphEdits, OutlineIsTheClearPixelsBesideSetOnesInsideTheGlyph) {
    const OutlineCase cases[] = {
        {"one pixel in the middle",
         glyphFrom({"........", "........", "........", "........", "........", "........",
                    "........", "...#...."}),
         glyphFrom({"........", "........", "........", "........", "........", "........",
                    "...#....", "..#.#...", "...#...."})},
        {"an empty glyph", Glyph{}, Glyph{}},
        {"a full glyph", fullGlyph(), Glyph{}},
        {"the top left corner pixel", glyphFrom({"#......."}), glyphFrom({".#......", "#......."})},
        {"the bottom right corner pixel",
         glyphFrom({"........", "........", "........", "........", "........", "........",
                    "........", "........", "........", "........", "........", "........",
                    "........", ".......#"}),
         glyphFrom({"........", "........", "........", "........", "........", "........",
                    "........", "........", "........", "........", "........", "........",
                    ".......#", "......#."})},
        {"a pixel at the right edge", glyphFrom({"........", ".......#"}),
         glyphFrom({".......#", "......#.", ".......#"})},
        {"a horizontal bar", glyphFrom({"........", "..####.."}),
         glyphFrom({"..####..", ".#....#.", "..####.."})},
    };
    for (const OutlineCase& c : cases)
        EXPECT_EQ(picture(font::outlined(c.before)), picture(c.after)) << c.name;
}

// One glyph with the results of both trims, since they treat the same diagonal pair from opposite
// ends.
struct TrimCase {
    const char* name;
    Glyph before;
    Glyph afterE;  // trimmed up-right
    Glyph afterR;  // trimmed down-left
};

// The up-right trim clears a pixel whose upper right neighbour is set, the down-left trim one
// whose lower left neighbour is set. Neighbours must be read from the unedited glyph: in the
// rising line of three, clearing (1,1) first and then looking at it again would wrongly keep
// (2,0). Pixels (0,0) and (1,7) would be a pair only if columns wrapped.
TEST(GlyphEdits, TrimsClearOnePixelOfEachDiagonalPairJudgedOnTheGlyphBefore) {
    const TrimCase cases[] = {
        {"a rising pair", glyphFrom({"........", "...#....", "..#....."}),
         glyphFrom({"........", "...#...."}), glyphFrom({"........", "........", "..#....."})},
        {"a rising line of three", glyphFrom({"..#.....", ".#......", "#......."}),
         glyphFrom({"..#....."}), glyphFrom({"........", "........", "#......."})},
        {"a falling pair stays", glyphFrom({"#.......", ".#......"}),
         glyphFrom({"#.......", ".#......"}), glyphFrom({"#.......", ".#......"})},
        {"no neighbour across the right and left edges", glyphFrom({"#.......", ".......#"}),
         glyphFrom({"#.......", ".......#"}), glyphFrom({"#.......", ".......#"})},
        {"no neighbour across the top and bottom",
         glyphFrom({".#......", "........", "........", "........", "........", "........",
                    "........", "........", "........", "........", "........", "........",
                    "........", "#......."}),
         glyphFrom({".#......", "........", "........", "........", "........", "........",
                    "........", "........", "........", "........", "........", "........",
                    "........", "#......."}),
         glyphFrom({".#......", "........", "........", "........", "........", "........",
                    "........", "........", "........", "........", "........", "........",
                    "........", "#......."})},
        {"an empty glyph", Glyph{}, Glyph{}, Glyph{}},
        {"a full glyph keeps the top line and right column for E, bottom line and left for R",
         fullGlyph(),
         glyphFrom({"########", ".......#", ".......#", ".......#", ".......#", ".......#",
                    ".......#", ".......#", ".......#", ".......#", ".......#", ".......#",
                    ".......#", ".......#"}),
         glyphFrom({"#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
                    "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
                    "#.......", "########"})},
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(picture(font::trimmedUpRight(c.before)), picture(c.afterE)) << "E, " << c.name;
        EXPECT_EQ(picture(font::trimmedDownLeft(c.before)), picture(c.afterR)) << "R, " << c.name;
    }
}

// Arguments are line, then column, both from 0, and the column's bit is 0x80 shifted right by it:
// column 7 gives 0x01, column 3 gives 0x10.
TEST(GlyphEdits, PixelsAreCountedFromTheTopLeftWithBitSevenLeftmost) {
    Glyph glyph{};
    glyph = font::withPixel(glyph, 0, 0, true);
    glyph = font::withPixel(glyph, 13, 7, true);
    glyph = font::withPixel(glyph, 13, 7, true);  // a set pixel stays set
    EXPECT_EQ(glyph[0], 0x80);
    EXPECT_EQ(glyph[13], 0x01);
    EXPECT_TRUE(font::pixelAt(glyph, 13, 7));
    EXPECT_FALSE(font::pixelAt(glyph, 13, 6));
    // Toggling is tried both ways: (0,0) was set and goes clear, (5,3) was clear and becomes set.
    glyph = font::withPixelToggled(glyph, 0, 0);
    glyph = font::withPixelToggled(glyph, 5, 3);
    EXPECT_EQ(glyph[0], 0x00);
    EXPECT_EQ(glyph[5], 0x10);
    EXPECT_EQ(font::withPixel(glyph, 5, 3, false)[5], 0x00);
}

}  // namespace
