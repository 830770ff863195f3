/*
 * Runs the font editor inside the test process on scripted keys and mouse events, and checks the
 * font, code, file name, screen and display glyphs it leaves. EditorRun holds all that one call
 * reads or changes: a test builds it, may prepare its machine, calls run and then looks at its
 * fields. A script ending in Esc returns from the editor, while one that just stops leaves it by
 * an exception with the last screen still on the page. The fixture's temporary directory lets font
 * files go by plain names. The later tests also call loadFontProgram and the Alt+C command
 * directly, where state has to last from one call to the next.
 */
#include "font/font_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "dialogs/file_selector.h"
#include "font/font_programs.h"
#include "font/glyphs/font_file.h"
#include "font/glyphs/font_fixtures.h"
#include "font/glyphs/glyph_edits.h"
#include "font/glyphs/glyph_pictures.h"
#include "shell/command_table.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using font::Font;
using font::Glyph;
using font_fixtures::patternFont;
using font_fixtures::readFile;
using font_fixtures::writeFile;
using glyph_pictures::glyphFrom;
using glyph_pictures::picture;
using platform::Cell;
using platform::VISIBLE_PAGE;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::machineWithKeys;
using testing_support::rowText;
using testing_support::TempDir;

Font realStandardFont() {
    const auto standard = font::readStandardFontFrom({QUILLAN_SOURCE_DIR "/assets"});
    // ADD_FAILURE and not an ASSERT, because the fatal assertions return without a value and
    // cannot stand in a function that returns a Font. The test goes on with an empty font but is
    // marked as failed.
    if (!standard) ADD_FAILURE() << standard.error().what;
    return standard.value_or(Font{});
}

Font withGlyph(Font f, int code, const Glyph& glyph) {
    // A font is 256 glyphs of 14 bytes, one byte for each line: code 65 starts at byte 910. The
    // font is passed by value, so the caller's own stays as it was.
    for (int line = 0; line < platform::GLYPH_HEIGHT; ++line) f[code * 14 + line] = glyph[line];
    return f;
}

Cell shown(const platform::Machine& m, int row, int col) {
    // Rows and columns count from 1 as on the screen: row 7, column 13, the grid's first cell, is
    // index 6 * 80 + 12 = 492.
    return m.page(VISIBLE_PAGE)[(row - 1) * platform::SCREEN_COLS + col - 1];
}

// Every line of the visible page as text, for looking for a message anywhere on it.
std::string screenText(const platform::Machine& m) {
    // Each row ends in a line break, so a message is found only if it stands on a single row.
    std::string text;
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row)
        text += rowText(m, VISIBLE_PAGE, row, 1, platform::SCREEN_COLS) + "\n";
    return text;
}

// One call of the editor on a scripted machine. A script that ends without Esc ends the run
// inside the editor, at the pass after its last key (what the headless driver's dumps show).
struct EditorRun {
    // Everything is copied in, so the fixture's const fonts can start any number of runs and still
    // serve as the expected values.
    EditorRun(std::string_view keys, Font startFont, int startCode = 0, std::string startName = "")
        : m(machineWithKeys(keys)), font(startFont), code(startCode), fileName(startName) {}

    EditorRun& run(const Font& standard, bool compatibilityMode = false) {
        // The machine throws ProgramEnd when the editor wants a key and the script has none left.
        // Catching it here keeps the machine and the font as they were at that moment, and
        // returned stays false, which tells the two endings apart.
        try {
            font::editFont(m, font, code, fileName, standard, compatibilityMode, files);
            returned = true;
        } catch (const platform::ProgramEnd&) {
        }
        return *this;
    }

    // Reads the edited font and not the display, which in compatibility mode keeps the old shapes.
    Glyph glyph(int c) const { return font::glyphOf(c, font); }
    Glyph displayed(int c) const { return font::glyphOf(c, m.displayGlyphs()); }

    platform::HeadlessMachine m;
    Font font;
    int code;
    std::string fileName;
    platform::KnownFiles files;
    // True only if the editor came back by itself. A test that relies on its Esc should check it,
    // as a prompt may have taken that key.
    bool returned = false;
};

class FontEditorTest : public testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so no test sees the font files of another.
    TempDir dir_;
    const Font standard_ = realStandardFont();
    const Font other_ = patternFont(1);
};

// --- The screen.

TEST_F(FontEditorTest, ShowsTheCharacterAsAGridWithItsCodeStripAndKeyHelp) {
    // With no keys the editor draws one pass and stops, which leaves the opening screen to be
    // looked at.
    EditorRun r("", standard_, 65);
    r.run(standard_);
    ASSERT_FALSE(r.returned);
    const platform::Machine& m = r.m;
    // Two corners are enough to fix each box. The inner one runs from (6, 12) to (21, 29) and
    // leaves rows 7 to 20 and columns 13 to 28: 14 lines of 8 pixels, each two cells wide.
    EXPECT_EQ(shown(m, 4, 10), (Cell{218, 0x19})) << "raised outer box";
    EXPECT_EQ(shown(m, 22, 51), (Cell{217, 0x10}));
    EXPECT_EQ(shown(m, 6, 12), (Cell{218, 0x10})) << "sunken inner box";
    EXPECT_EQ(shown(m, 21, 29), (Cell{217, 0x19}));
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 5, 12, 15), "DOS Font Editor");
    EXPECT_EQ(shown(m, 5, 12).attr, 0x1F);
    // The code always takes three columns, set to the right, so a shorter number leaves no old
    // digits behind.
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 5, 47, 3), " 65");
    EXPECT_EQ(shown(m, 5, 49).attr, 0x19);

    const Glyph a = font::glyphOf(65, standard_);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The highest bit of a line is its leftmost pixel. A set pixel shows as the full block
            // 219, a clear one as the dot 250.
            const uint8_t ch = (a[y] & (0x80 >> x)) ? 219 : 250;
            // The cursor starts on the first pixel and shows only in the attribute, so the pixel
            // under it can still be read.
            const uint8_t attr = (y == 0 && x == 0) ? 0x7F : 0x1B;
            EXPECT_EQ(shown(m, 7 + y, 13 + 2 * x), (Cell{ch, attr})) << y << ", " << x;
            EXPECT_EQ(shown(m, 7 + y, 14 + 2 * x), (Cell{ch, attr})) << y << ", " << x;
        }
    }

    // The chosen character stands at column 40 with nine on each side: column 31 shows 56 and
    // column 49 shows 74 for code 65.
    for (int col = 31; col <= 49; ++col) {
        const Cell expected{static_cast<uint8_t>(65 + col - 40),
                            static_cast<uint8_t>(col == 40 ? 0x1B : 0x19)};
        EXPECT_EQ(shown(m, 6, col), expected) << "strip column " << col;
    }

    // The codes 0x18 to 0x1B are the arrows up, down, right and left in the screen's character
    // set.
    const char* help[] = {"\x19\x18\x1B\x1A - Move cursor",
                          "Alt + \x19\x18\x1B\x1A - Shift",
                          "Space - Plot",
                          "N - Negative",
                          "F - Flip",
                          "M - Mirror",
                          "-/+ - Select char",
                          "Enter - Select char",
                          "Del - Clear char",
                          "Tab - Draw",
                          "F2/F3 - Copy/Paste",
                          "F4 - Revert to ASCII",
                          "L - Load font file",
                          "S - Save font file"};
    for (int i = 0; i < 14; ++i) {
        const std::string text = help[i];
        EXPECT_EQ(rowText(m, VISIBLE_PAGE, 8 + i, 31, static_cast<int>(text.size())), text);
        EXPECT_EQ(shown(m, 8 + i, 31).attr, 0x1B) << text;
    }
    // "Tab - " takes columns 31 to 36 of row 17, so the word "Draw" is at 37 to 40. Its first and
    // last letters are checked, and the blank before it, which keeps the bright colour.
    EXPECT_EQ(shown(m, 17, 36).attr, 0x1B);
    EXPECT_EQ(shown(m, 17, 37).attr, 0x13) << "\"Draw\" is dim while draw mode is off";
    EXPECT_EQ(shown(m, 17, 40).attr, 0x13);
}

TEST_F(FontEditorTest, TabLightsUpDrawInTheKeyHelp) {
    // No Esc follows, so the dump is of the pass after Tab, the first one that can show the mode.
    EditorRun r("<Tab>", Font{});
    r.run(standard_);
    EXPECT_EQ(rowText(r.m, VISIBLE_PAGE, 17, 31, 10), "Tab - Draw");
    EXPECT_EQ(shown(r.m, 17, 37).attr, 0x1B);
    EXPECT_EQ(shown(r.m, 17, 40).attr, 0x1B);
}

TEST_F(FontEditorTest, StripShowsNineCharactersEachSideWrappingRoundTheCodes) {
    // Codes wrap at 256 in both directions: nine before 3 is -6, shown as 250, and nine after 250
    // is 259, shown as 3.
    const struct {
        int code;
        const char* codeText;
        uint8_t first, last;
    } cases[] = {
        {3, "  3", 250, 12}, {0, "  0", 247, 9}, {250, "250", 241, 3}, {255, "255", 246, 8}};
    for (const auto& c : cases) {
        EditorRun r("", Font{}, c.code);
        r.run(standard_);
        EXPECT_EQ(shown(r.m, 6, 31).ch, c.first) << c.code;
        EXPECT_EQ(shown(r.m, 6, 40), (Cell{static_cast<uint8_t>(c.code), 0x1B})) << c.code;
        EXPECT_EQ(shown(r.m, 6, 49).ch, c.last) << c.code;
        EXPECT_EQ(rowText(r.m, VISIBLE_PAGE, 5, 47, 3), c.codeText);
    }
}

// --- Choosing the character.

TEST_F(FontEditorTest, KeysChooseTheCharacterWrappingRoundTheCodes) {
    // PgUp and PgDn go nine codes, the reach of the strip on one side, and wrap like the single
    // steps: 3 - 9 = -6 gives 250. The start code 300 becomes 300 - 256 = 44 before any key is
    // read.
    const struct {
        int start;
        const char* keys;
        int code;
    } cases[] = {
        {0, "-", 255},
        {3, "<PgUp>", 250},
        {255, "+", 0},
        {250, "<PgDn>", 3},
        {65, "+++", 68},
        {10, "<PgDn><PgUp>", 10},
        {65, "<Enter>z<Enter>", 122},  // the picker jumps to a typed key's code
        {65, "<Enter><Esc>", 65},
        {300, "", 44},  // a code outside the font is brought into it
    };
    for (const auto& c : cases) {
        EditorRun r(std::string(c.keys) + "<Esc>", Font{}, c.start);
        r.run(standard_);
        // Shows that Esc reached the editor itself. Had the picker still been open, it would have
        // taken that key.
        EXPECT_TRUE(r.returned) << c.keys;
        EXPECT_EQ(r.code, c.code) << c.keys << " from " << c.start;
    }
}

// --- The cursor.

TEST_F(FontEditorTest, CursorWrapsOnItsLineAndColumn) {
    // Each direction wraps by itself and leaves the other coordinate alone: Left from column 0
    // goes to column 7 of the same line, and two Rights from there end on column 1.
    const struct {
        const char* keys;
        int line, column;
    } cases[] = {
        {"<Up>", 13, 0},
        {"<Left>", 0, 7},
        {"<Up><Left>", 13, 7},
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>", 0,
         0},
        {"<Right><Right><Right><Right><Right><Right><Right><Right>", 0, 0},
        {"<Down><Right><Right>", 1, 2},
        {"<Left><Right><Right>", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // This run stops before Esc, so the cursor can be looked for in all 112 pixels: it must be
        // where it is expected and nowhere else.
        EditorRun moved(c.keys, Font{});
        moved.run(standard_);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool atCursor = y == c.line && x == c.column;
                EXPECT_EQ(shown(moved.m, 7 + y, 13 + 2 * x).attr, atCursor ? 0x7F : 0x1B);
                EXPECT_EQ(shown(moved.m, 7 + y, 14 + 2 * x).attr, atCursor ? 0x7F : 0x1B);
            }
        // The same moves again, now with a plotted pixel: the place that Space changes must be the
        // place the cursor is shown at.
        EditorRun plotted(std::string(c.keys) + "<Space><Esc>", Font{});
        plotted.run(standard_);
        EXPECT_EQ(picture(plotted.glyph(0)),
                  picture(font::withPixel(Glyph{}, c.line, c.column, true)));
    }
}

// --- Editing the glyph.

// Two pixels top left, one at the right of line 1, four at the right of the bottom line.
const Glyph REFERENCE = {0xC0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F};
// Two pixels that touch only at a corner. E keeps the upper one and R the lower one, so this shape
// tells the two keys apart.
const Glyph RISING_PAIR = glyphFrom({"........", "...#....", "..#....."});

// The glyph before and after one script. Both are compared as pictures, so that a failure shows
// the shapes.
struct KeyEditCase {
    const char* keys;
    Glyph before;
    Glyph after;
};

TEST_F(FontEditorTest, EachKeyEditsTheGlyphOfTheCurrentCharacterOnly) {
    // Shifts carry pixels round the edge instead of dropping them: Alt+Left turns 0xC0 into 0x81,
    // Alt+Right turns 0x0F into 0x87. Flip swaps the lines top to bottom, while mirror reverses
    // each byte, 0x01 to 0x80. Doubled keys must give the first glyph back. Letters appear in both
    // cases because either must work, and the last script holds keys that must do nothing.
    const KeyEditCase cases[] = {
        {"<Alt+Up>", REFERENCE, {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0xC0}},
        {"<Alt+Down>", REFERENCE, {0x0F, 0xC0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"<Alt+Left>", REFERENCE, {0x81, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1E}},
        {"<Alt+Right>", REFERENCE, {0x60, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x87}},
        {"<Alt+Right>", glyphFrom({".......#"}), glyphFrom({"#......."})},
        {"<Alt+Right><Alt+Left>", glyphFrom({".......#"}), glyphFrom({".......#"})},
        {"<Space>", REFERENCE, {0x40, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F}},
        {"<Space><Space>", REFERENCE, REFERENCE},
        {"n",
         REFERENCE,
         {0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}},
        {"NN", REFERENCE, REFERENCE},
        {"F", REFERENCE, {0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0xC0}},
        {"ff", REFERENCE, REFERENCE},
        {"m", REFERENCE, {0x03, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0}},
        {"MM", REFERENCE, REFERENCE},
        {"<Del>", REFERENCE, Glyph{}},
        {"e", RISING_PAIR, glyphFrom({"........", "...#...."})},
        {"R", RISING_PAIR, glyphFrom({"........", "........", "..#....."})},
        {"o", glyphFrom({"........", "...#...."}), glyphFrom({"...#....", "..#.#...", "...#...."})},
        {"O", glyph_pictures::fullGlyph(), Glyph{}},
        {"xZ1<F5><F1><Home><End><Ins><Backspace><Alt+T>", REFERENCE, REFERENCE},
    };
    for (const KeyEditCase& c : cases) {
        // The other 255 glyphs come from a patterned font and not a blank one, so that an edit at
        // a wrong code would show.
        const Font before = withGlyph(other_, 97, c.before);
        EditorRun r(std::string(c.keys) + "<Esc>", before, 97);
        r.run(standard_);
        // Without a return the font might be compared halfway through a script, for example if a
        // key had opened a prompt that took the Esc.
        ASSERT_TRUE(r.returned) << c.keys;
        EXPECT_EQ(picture(r.glyph(97)), picture(c.after)) << c.keys;
        EXPECT_EQ(r.font, withGlyph(before, 97, c.after)) << c.keys << ": another glyph changed";
    }
}

TEST_F(FontEditorTest, F4PutsBackTheStandardShapeOfTheCharacter) {
    // Several edits in a row, because F4 has to bring the whole glyph back and not undo just the
    // last step.
    EditorRun edited("<Space><Down><Space>n<Alt+Left><F4><Esc>", standard_, 65);
    edited.run(standard_);
    EXPECT_EQ(edited.font, standard_);

    // The font differs from the standard one here, so the shape must come from the standard font
    // handed to the editor and not from the font as it was when opened.
    EditorRun other("<F4><Esc>", other_, 65);
    other.run(standard_);
    EXPECT_EQ(picture(other.glyph(65)), picture(font::glyphOf(65, standard_)));
    EXPECT_EQ(other.font, withGlyph(other_, 65, font::glyphOf(65, standard_)));
}

TEST_F(FontEditorTest, F2CopiesAndF3PastesTheGlyph) {
    // The first script copies 65 and pastes it onto 66. The second shows that the copy outlives
    // the clearing of its source, and the last that a second F2 replaces the first copy.
    const struct {
        const char* keys;
        int code;
        Glyph expected;
    } cases[] = {
        {"<F2>+<F3>", 66, font::glyphOf(65, patternFont(1))},
        {"<F2><Del><F3>", 65, font::glyphOf(65, patternFont(1))},
        {"<F3>", 65, font::glyphOf(65, patternFont(1))},  // an empty clipboard pastes nothing
        {"<F2>n<F2>+<F3>", 66, font::negative(font::glyphOf(65, patternFont(1)))},
    };
    for (const auto& c : cases) {
        EditorRun r(std::string(c.keys) + "<Esc>", other_, 65);
        r.run(standard_);
        EXPECT_EQ(r.code, c.code) << c.keys;
        EXPECT_EQ(picture(r.glyph(c.code)), picture(c.expected)) << c.keys;
    }
}

// --- Draw mode.

TEST_F(FontEditorTest, DrawModeLeavesATrailWhereTheCursorGoes) {
    // Traced as line, column: Tab draws at 0,0, the Rights at 0,1 and 0,2, Down at 1,2. Left then
    // moves to 1,1, the one pixel of the path missing from the result.
    EditorRun r("<Tab><Right><Right><Down><Left><Esc>", Font{});
    r.run(standard_);
    // The pixel under the cursor when Esc came was set after the grid showed it, never shown.
    EXPECT_EQ(picture(r.glyph(0)), picture(glyphFrom({"###.....", "..#....."})));
}

TEST_F(FontEditorTest, SpaceInDrawModeClearsThePixelOnlyUntilTheNextPass) {
    // The script stops right after Space, on the one pass where the pixel is clear.
    EditorRun cleared("<Tab><Space>", Font{});
    cleared.run(standard_);
    EXPECT_EQ(shown(cleared.m, 7, 13), (Cell{250, 0x7F})) << "shown clear under the cursor";
    EXPECT_EQ(picture(cleared.glyph(0)), picture(Glyph{}));

    // The same keys and one move. That pass set the pixel again, which shows once the cursor has
    // left it.
    EditorRun setAgain("<Tab><Space><Right>", Font{});
    setAgain.run(standard_);
    EXPECT_EQ(shown(setAgain.m, 7, 13), (Cell{219, 0x1B}));
    EXPECT_EQ(picture(setAgain.glyph(0)), picture(glyphFrom({"#......."})));
}

TEST_F(FontEditorTest, TabTwiceEndsDrawMode) {
    // Both moves come after the second Tab, so neither may leave a trail.
    EditorRun r("<Tab><Tab><Right><Right><Esc>", Font{});
    r.run(standard_);
    EXPECT_EQ(picture(r.glyph(0)), picture(glyphFrom({"#......."})))
        << "only the pass between the two Tabs drew";
}

// --- The display.

TEST_F(FontEditorTest, FirstPassInstallsNothingWhenTheFontIsUnchanged) {
    EditorRun r("", other_, 65);
    // The display gets another font than the one being edited, so that an install on the first
    // pass would be seen. The generation is read after this load, which must not count.
    r.m.loadGlyphs(0, 256, standard_.data());
    const uint64_t generation = r.m.glyphGeneration();
    r.run(standard_);
    EXPECT_EQ(r.m.glyphGeneration(), generation);
    EXPECT_EQ(r.m.displayGlyphs(), standard_);
}

TEST_F(FontEditorTest, EachChangeReachesTheFontAndTheDisplayAtTheNextPass) {
    // No Esc: the change must arrive on the next pass and not wait for the editor to close.
    EditorRun r("<Space>", standard_, 65);
    r.m.loadGlyphs(0, 256, standard_.data());
    const uint64_t generation = r.m.glyphGeneration();
    r.run(standard_);
    const Glyph edited = font::withPixelToggled(font::glyphOf(65, standard_), 0, 0);
    EXPECT_EQ(picture(r.glyph(65)), picture(edited));
    EXPECT_EQ(r.m.displayGlyphs(), withGlyph(standard_, 65, edited));
    // One step more on the counter means a single load. Loading the full font for every edit would
    // leave the same picture, so only this line guards against extra loads.
    EXPECT_EQ(r.m.glyphGeneration(), generation + 1) << "one character loaded, not the font";
    EXPECT_EQ(shown(r.m, 6, 40), (Cell{65, 0x1B})) << "the strip shows it with the new shape";
}

TEST_F(FontEditorTest, EditsOfSeveralCharactersAllReachTheDisplay) {
    // Each + moves on right after an edit, so the editor must still load the character just left.
    // The last edit is followed directly by Esc and has to reach the display as well.
    EditorRun r("<Space>+<Del>+n<Esc>", standard_, 65);
    r.m.loadGlyphs(0, 256, standard_.data());
    r.run(standard_);
    Font expected =
        withGlyph(standard_, 65, font::withPixelToggled(font::glyphOf(65, standard_), 0, 0));
    expected = withGlyph(expected, 66, Glyph{});
    expected = withGlyph(expected, 67, font::negative(font::glyphOf(67, standard_)));
    EXPECT_EQ(r.font, expected);
    EXPECT_EQ(r.m.displayGlyphs(), expected);
}

TEST_F(FontEditorTest, InCompatibilityModeTheFontChangesButTheDisplayDoesNot) {
    // The same check as before with the mode switched on: the font and the grid follow the edit,
    // the display's glyphs and their counter do not.
    EditorRun r("<Del>", standard_, 65);
    r.m.loadGlyphs(0, 256, standard_.data());
    const uint64_t generation = r.m.glyphGeneration();
    r.run(standard_, true);
    EXPECT_EQ(picture(r.glyph(65)), picture(Glyph{}));
    // Column 15 is the second pixel of the first line. The first would carry the cursor's
    // attribute.
    EXPECT_EQ(shown(r.m, 7, 15), (Cell{250, 0x1B})) << "the grid shows the edit";
    EXPECT_EQ(r.m.displayGlyphs(), standard_);
    EXPECT_EQ(r.m.glyphGeneration(), generation);
}

// --- The file name, Save and Load.

TEST_F(FontEditorTest, FileNameIsFontComWhenEmptyAndLosesTrailingBlanks) {
    // Only blanks at the end go; the one inside "A B.COM" stays. Esc is the only key, so the name
    // is put in order even when nothing is saved.
    const struct {
        const char* start;
        const char* after;
    } cases[] = {{"", "FONT.COM"}, {"MY.COM   ", "MY.COM"}, {"A B.COM", "A B.COM"}};
    for (const auto& c : cases) {
        EditorRun r("<Esc>", Font{}, 0, c.start);
        r.run(standard_);
        EXPECT_EQ(r.fileName, c.after) << '"' << c.start << '"';
    }
}

TEST_F(FontEditorTest, SaveWritesAFontProgramThatTheSelectorListsAndLoadReadsBack) {
    // Two glyphs are changed first, so that the font read back cannot be mistaken for the standard
    // one. Enter takes the offered name; the file does not exist yet, so no further answer is in
    // the script.
    EditorRun saved("<Space>+<Del>S<Enter><Esc>", standard_, 65);
    saved.run(standard_);
    ASSERT_TRUE(saved.returned);
    EXPECT_EQ(saved.fileName, "FONT.COM");
    ASSERT_EQ(fs::file_size("FONT.COM"), 5027u);
    EXPECT_EQ(readFile("FONT.COM").back(), '\0');
    EXPECT_EQ(font::readFontFile("FONT.COM"), saved.font);
    EXPECT_NE(saved.font, standard_);
    // It has the right extension but not the contents, so the list has to look inside the files
    // and not just at their names.
    writeFile("PROGRAM.COM", std::string(1000, '\x90'));  // not a font program: not offered
    std::vector<std::string> listed;
    for (const dialogs::FileEntry& entry : dialogs::listFileEntries(font::FONT_PROGRAMS))
        listed.push_back(entry.name);
    // Entries are filled with blanks to the 12 characters of a full 8.3 name.
    EXPECT_THAT(listed, ElementsAre("FONT.COM    "));

    // Starts from another font, code and name, so that what matches afterwards must have come from
    // the file. Enter takes the only entry in the list.
    EditorRun loaded("L<Enter><Esc>", other_, 10, "OTHER.COM");
    // Puts the old font on the display, so that the check below can pass only if loading installs
    // the new one.
    loaded.m.loadGlyphs(0, 256, other_.data());
    loaded.run(standard_);
    EXPECT_EQ(loaded.font, saved.font);
    EXPECT_EQ(loaded.m.displayGlyphs(), saved.font) << "the loaded font is installed";
    EXPECT_EQ(loaded.fileName, "FONT.COM");
}

TEST_F(FontEditorTest, SaveTakesTheTypedNameAndEscWritesNothing) {
    // The field opens with the cursor before the offered name, so a typed X goes in front:
    // FONT.COM becomes XFONT.COM.
    EditorRun typed("SX<Enter><Esc>", other_);
    typed.run(standard_);
    EXPECT_EQ(typed.fileName, "XFONT.COM");
    EXPECT_EQ(font::readFontFile("XFONT.COM"), other_);

    // The first Esc closes the prompt and the second leaves the editor. Neither the name as typed
    // nor the one offered may appear as a file.
    EditorRun cancelled("SY<Esc><Esc>", other_, 0, "KEEP.COM");
    cancelled.run(standard_);
    EXPECT_EQ(cancelled.fileName, "KEEP.COM");
    EXPECT_FALSE(fs::exists("YKEEP.COM"));
    EXPECT_FALSE(fs::exists("KEEP.COM"));
}

TEST_F(FontEditorTest, SavePromptShowsTheNameInItsBox) {
    // The script stops inside the prompt. The box is on the work page, which is shown while the
    // name is edited, so the text is read from there and not from the visible page.
    EditorRun r("S", other_, 0, "MY.COM");
    r.run(standard_);
    EXPECT_EQ(rowText(r.m, platform::WORK_PAGE, 11, 24, 14), "Type filename:");
    EXPECT_EQ(rowText(r.m, platform::WORK_PAGE, 13, 25, 6), "MY.COM");
    EXPECT_EQ(r.m.displayedPage(), platform::WORK_PAGE) << "the field is edited in view";
}

TEST_F(FontEditorTest, ASaveThatFailsSaysSoAndKeepsTheOldFile) {
    // Two ways for a save to fail: a folder that has the name already, and a file that may only be
    // read.
    fs::create_directory("FONT.COM");
    writeFile("LOCKED.COM", "old file");
    fs::permissions("LOCKED.COM", fs::perms::owner_read);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"FONT.COM", "Could not save the font to FONT.COM."},
                 {"LOCKED.COM", "Could not save the font to LOCKED.COM."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The y is not needed when saving under a new name; it answers the question that a name
        // already in use brings. The script then ends with the message still up.
        EditorRun waiting("S<Enter>y", other_, 0, c.name);
        waiting.run(standard_);
        EXPECT_THAT(screenText(waiting.m), HasSubstr(c.message));
        EXPECT_THAT(screenText(waiting.m), HasSubstr("The old file is kept as it was."));

        // Space closes the message and Esc leaves the editor, so a failed save leads back to
        // editing with the font unchanged.
        EditorRun answered("S<Enter>y<Space><Esc>", other_, 0, c.name);
        answered.run(standard_);
        EXPECT_TRUE(answered.returned);
        EXPECT_EQ(answered.font, other_);
    }
    // Looked at after both runs for each name, so neither attempt may have removed or replaced
    // what was there.
    EXPECT_TRUE(fs::is_directory("FONT.COM"));
    EXPECT_EQ(readFile("LOCKED.COM"), "old file");
}

TEST_F(FontEditorTest, LoadReplacesEveryGlyphAndTheEditsGoOnFromIt) {
    ASSERT_TRUE(font::writeFontFile("OTHER.COM", other_));
    // Stops after the load, so that the grid is seen as the next pass draws it.
    EditorRun shown_("L<Enter>", standard_, 65);
    shown_.run(standard_);
    EXPECT_EQ(shown_.font, other_);
    const Glyph loaded = font::glyphOf(65, other_);
    // Reads row 8, the glyph's second line, and compares characters only, so the cursor on the
    // first line plays no part.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(shown(shown_.m, 8, 13 + 2 * x).ch, (loaded[1] & (0x80 >> x)) ? 219 : 250)
            << "the grid shows the loaded glyph, pixel " << x;

    // The pixel is toggled in the loaded glyph. An editor still holding the glyph it opened with
    // would write that one back over the new font.
    EditorRun edited("L<Enter><Space><Esc>", standard_, 65);
    edited.run(standard_);
    EXPECT_EQ(edited.font, withGlyph(other_, 65, font::withPixelToggled(loaded, 0, 0)));
}

TEST_F(FontEditorTest, CancellingLoadLeavesTheFontAndTheName) {
    ASSERT_TRUE(font::writeFontFile("OTHER.COM", other_));
    // The first Esc closes the file list, the second the editor. There is a file to choose, so the
    // unchanged font is due to the Esc and not to an empty list.
    EditorRun r("L<Esc><Esc>", standard_, 65, "MINE.COM");
    r.run(standard_);
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(r.font, standard_);
    EXPECT_EQ(r.fileName, "MINE.COM");
}

TEST_F(FontEditorTest, LoadingAFileThatIsNotAFontProgramChangesNothingAndSaysSo) {
    fs::create_directory("FOLDER.COM");
    // 3584 is 256 * 14, as long as the glyphs of a full font, but with no font program around
    // them: a fitting amount of data is not enough.
    writeFile("SHORT.COM", std::string(3584, 'x'));
    for (const char* name : {"SHORT.COM", "MISSING.COM", "FOLDER.COM"}) {
        SCOPED_TRACE(name);
        // Without keys the message cannot be closed, so the call ends in ProgramEnd and leaves the
        // text on the page to be read.
        auto waiting = machineWithKeys("");
        Font f = other_;
        EXPECT_THROW((void)font::loadFontProgram(waiting, name, f), platform::ProgramEnd);
        EXPECT_THAT(screenText(waiting),
                    HasSubstr(std::string("Could not load the font from ") + name + ":"));
        EXPECT_THAT(screenText(waiting), HasSubstr("The font stays as it was."));
        EXPECT_EQ(f, other_);

        // With a key to close the message the call returns, and false tells the caller that
        // nothing was loaded.
        auto answered = machineWithKeys("<Space>");
        EXPECT_FALSE(font::loadFontProgram(answered, name, f));
        EXPECT_EQ(f, other_);
    }
}

// --- The main loop's side: Alt+C as the command table runs it.

void pressAltC(platform::Machine& m, world::Session& s, shell::LoopState& loop) {
    // The command is found by its key and run through the table, so the test also covers that
    // Alt+C is bound to the font editor.
    shell::CommandCall call{m, s, loop, platform::extendedKey(platform::scan::ALT_C)};
    const shell::Command* command = shell::findCommand(call.key);
    // A failed ASSERT returns from this helper only, which is enough to keep the null pointer from
    // being used; the test itself goes on.
    ASSERT_NE(command, nullptr);
    shell::runCommand(call, *command);
}

TEST_F(FontEditorTest, CommandKeepsTheCharacterAndTheNameBetweenCalls) {
    world::Session s;
    s.standardFont = standard_;
    s.editor.workingFont = other_;
    // One script for three calls: each reads up to its own Esc and leaves the rest in the machine
    // for the next, so m must be the same one throughout.
    auto m = machineWithKeys("+<Esc><Space><Esc>S<Enter><Esc>");
    shell::LoopState loop{tools::RandomSource(1)};
    // The first call only steps from code 0 to 1 and leaves. The working font must come back
    // unchanged.
    pressAltC(m, s, loop);
    EXPECT_EQ(loop.fontEditor.code, 1);
    EXPECT_EQ(loop.fontEditor.fileName, "FONT.COM");
    EXPECT_EQ(s.editor.workingFont, other_);

    pressAltC(m, s, loop);
    const Font edited =
        withGlyph(other_, 1, font::withPixelToggled(font::glyphOf(1, other_), 0, 0));
    EXPECT_EQ(s.editor.workingFont, edited) << "the second call reopened on code 1";
    EXPECT_EQ(picture(font::glyphOf(1, m.displayGlyphs())), picture(font::glyphOf(1, edited)));

    // A name set between the calls shows that the command reads the state each time: Enter alone
    // then saves as W.COM.
    loop.fontEditor.fileName = "W.COM";
    pressAltC(m, s, loop);
    EXPECT_EQ(font::readFontFile("W.COM"), edited) << "Save offered the name the state keeps";
    EXPECT_TRUE(s.world.fontFileName.empty()) << "the world's own font file name is another";
}

}  // namespace

namespace {

// --- The mouse. The grid's pixel (line, column) is at row 7 + line, columns 13 + 2 column and
// the one after it.

TEST_F(FontEditorTest, TheMouseSetsPixelsDrawsAndClears) {
    const struct {
        const char* keys;
        Glyph glyph;
    } cases[] = {
        {"<Click:13,7>", glyphFrom({"#......."})},
        {"<Click:28,8>", glyphFrom({"........", ".......#"})},  // the last pixel's second cell
        {"<Click:15,7><Click:15,7>", glyphFrom({".#......"})},  // a second click leaves it set
        {"<Drag:13,9,27,9>", glyphFrom({"........", "........", "########"})},  // joined
        {"<Drag:13,7,15,7,17,8><RightDrag:15,7,17,8>", glyphFrom({"#......."})},
        {"<Click:12,7><Click:29,7><Click:13,21>", Glyph{}},  // beside and below the grid
    };
    for (const auto& c : cases) {
        EditorRun r(std::string(c.keys) + "<Esc>", Font{});
        r.run(standard_);
        EXPECT_EQ(picture(r.glyph(0)), picture(c.glyph)) << c.keys;
    }
}

TEST_F(FontEditorTest, TheCursorGoesWithTheMouse) {
    EditorRun r("<Click:19,10><Space><Esc>", Font{});
    r.run(standard_);
    EXPECT_EQ(picture(r.glyph(0)), picture(Glyph{})) << "Space toggled the pixel clicked";
}

TEST_F(FontEditorTest, TheStripAndTheWheelChooseTheCharacter) {
    // In the strip, column 43 is three past the middle, 65 + 3 = 68, and column 31 is its left
    // end, 56. Column 30 is just outside and changes nothing. A step of the wheel is one code,
    // down for the next and up for the one before.
    const std::pair<const char*, int> cases[] = {
        {"<Click:43,6>", 68}, {"<Click:31,6>", 56},         {"<Click:30,6>", 65},
        {"<Wheel:Down>", 66}, {"<Wheel:Up><Wheel:Up>", 63},
    };
    for (const auto& [keys, code] : cases) {
        EditorRun r(std::string(keys) + "<Esc>", Font{}, 65);
        r.run(standard_);
        EXPECT_EQ(r.code, code) << keys;
    }
}

}  // namespace
