/*
 * Runs the font operations on a headless machine and checks what the display then holds. Each test
 * first calls showBoard, which gives the machine a known adapter font and puts a word on the work
 * page, then runs an operation and compares the display's glyph bytes with a pattern font. The
 * last argument of the operations turns compatibility mode on, and then nothing on the display may
 * change.
 */
#include "font/font_install.h"

#include <gtest/gtest.h>

#include <functional>

#include "font/glyphs/font_fixtures.h"
#include "support/headless_fixture.h"

using font_fixtures::patternFont;

namespace {

// A display that shows the adapter's font and some text on the work page.
void showBoard(platform::Machine& m, const font::Font& adapterFont) {
    m.setAdapterFont(adapterFont);
    m.printAt({3, 4}, "board");
}

// The sums wrap at 256: with first = 200 the bytes run 200, 211, 222, 233, 244, 255, 10 and so on.
font::Glyph glyphOfPattern(uint8_t first) {
    font::Glyph g{};
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<uint8_t>(first + 11 * i);
    return g;
}

TEST(FontInstall, CompatibilityModeLeavesTheDisplayUntouched) {
    const font::Font working = patternFont(9);
    const std::pair<const char*, std::function<void(platform::Machine&)>> operations[] = {
        {"installFont", [&](platform::Machine& m) { font::installFont(m, working, true); }},
        {"installGlyph",
         [](platform::Machine& m) { font::installGlyph(m, 65, glyphOfPattern(1), true); }},
        {"setFontScreenMode", [](platform::Machine& m) { font::setFontScreenMode(m, true); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        platform::HeadlessMachine m = testing_support::machineWithKeys("");
        showBoard(m, patternFont(0));
        const platform::FontBytes glyphs = m.displayGlyphs();
        // Compared as well as the bytes, so an operation that installs identical glyphs but moves
        // this number still fails.
        const uint64_t generation = m.glyphGeneration();
        const platform::Page work = m.page(platform::WORK_PAGE);
        operation(m);
        EXPECT_EQ(m.displayGlyphs(), glyphs);
        EXPECT_EQ(m.glyphGeneration(), generation);
        EXPECT_EQ(m.page(platform::WORK_PAGE), work);
    }
}

TEST(FontInstall, InstallFontReplacesAllGlyphs) {
    platform::HeadlessMachine m = testing_support::machineWithKeys("");
    showBoard(m, patternFont(0));
    font::installFont(m, patternFont(9), false);
    EXPECT_EQ(m.displayGlyphs(), patternFont(9));
}

TEST(FontInstall, InstallGlyphChangesExactlyThatGlyph) {
    for (int code : {0, 65, 255}) {
        SCOPED_TRACE(code);
        platform::HeadlessMachine m = testing_support::machineWithKeys("");
        showBoard(m, patternFont(0));
        const font::Glyph glyph = glyphOfPattern(200);
        font::installGlyph(m, code, glyph, false);
        platform::FontBytes expected = patternFont(0);
        // Glyphs lie one after another by code, so 65 starts at byte 65 * 14 = 910 and 255 fills
        // the last 14 bytes of the font.
        std::copy(glyph.begin(), glyph.end(), expected.begin() + code * platform::GLYPH_HEIGHT);
        EXPECT_EQ(m.displayGlyphs(), expected);
    }
}

TEST(FontInstall, InstallGlyphIgnoresCodesOutsideTheFont) {
    // One below the first code, one past the last, and one far beyond the font.
    for (int code : {-1, 256, 100000}) {
        SCOPED_TRACE(code);
        platform::HeadlessMachine m = testing_support::machineWithKeys("");
        showBoard(m, patternFont(0));
        font::installGlyph(m, code, glyphOfPattern(200), false);
        EXPECT_EQ(m.displayGlyphs(), patternFont(0));
    }
}

TEST(FontInstall, ScreenModeClearsTheScreenAndBringsBackTheAdaptersFont) {
    platform::HeadlessMachine m = testing_support::machineWithKeys("");
    showBoard(m, patternFont(0));
    // Without this second font the display would show patternFont(0) all along, and the check
    // below would prove nothing.
    font::installFont(m, patternFont(9), false);
    font::setFontScreenMode(m, false);
    EXPECT_EQ(m.displayGlyphs(), patternFont(0));
    // Five blanks at row 3, column 4, exactly where showBoard printed the five letters.
    EXPECT_EQ(testing_support::rowText(m, platform::WORK_PAGE, 3, 4, 5), "     ");
}

}  // namespace
