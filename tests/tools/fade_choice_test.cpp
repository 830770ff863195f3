/*
 * Drives chooseFade with scripted keys and clicks and compares the pattern and factor it returns,
 * where nullopt means the dialog was left with Esc. The drawing tests give it a script that does
 * not finish the dialog: when the keys run out, ProgramEnd is thrown and the picture stays on the
 * visible page to be read. Libraries come from libraryOf, which puts Speckle at index 0, so a
 * choice's pattern number is an index into that list.
 */
#include "tools/fade_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/headless_fixture.h"
#include "support/printers.h"

namespace tools {
// Lookup by argument type finds this, so it must be in namespace tools beside FadeChoice.
void PrintTo(const FadeChoice& choice, std::ostream* out) {
    *out << "pattern " << choice.pattern << ", factor " << choice.factor;
}
}  // namespace tools

namespace {

using platform::Cell;
using platform::VISIBLE_PAGE;
using testing_support::machineWithKeys;
using testing_support::repeated;
using testing_support::rowText;
using tools::chooseFade;
using tools::FadeChoice;
using tools::FadeLibrary;

// Speckle and `count` patterns named "Pattern k", each of one shade.
FadeLibrary libraryOf(int count) {
    FadeLibrary library{{tools::specklePattern()}, {}};
    const char shades[] = "\xDB\xB2\xB1\xB0";
    for (int k = 1; k <= count; ++k) {
        tools::FadePattern pattern{"Pattern " + std::to_string(k), {}};
        pattern.name.resize(20, ' ');
        // The shades repeat every four patterns: Pattern 1 is solid 0xDB, Pattern 2 is 0xB2,
        // Pattern 5 is 0xDB again. The preview check below relies on Pattern 2.
        pattern.rows.fill(std::string(10, shades[(k - 1) % 4]));
        library.patterns.push_back(pattern);
    }
    // An empty library carries a reason instead; this one is exactly the 20 columns of the name
    // field.
    if (count == 0) library.missingReason = "FADES.DAT is missing";
    return library;
}

TEST(FadeChoice, ArrowsChooseThePatternAndTheFactorWithinTheirRanges) {
    const struct {
        // The dialog opens on pattern 1 with factor 0. With three file patterns the index runs
        // from 0 to 3. One number serves as factor, up to 9, and as Speckle's density, up to 64,
        // which is why going right from a density of 20 gives 9.
        const char* name;
        std::string keys;
        std::optional<FadeChoice> choice;
    } cases[] = {
        {"Enter at once", "<Enter>", FadeChoice{1, 0}},
        {"Space applies too", "<Space>", FadeChoice{1, 0}},
        {"Esc", "<Up><Esc>", std::nullopt},
        {"factor up", "<Up><Up><Up><Enter>", FadeChoice{1, 3}},
        {"factor stops at 9", repeated("<Up>", 12) + "<Enter>", FadeChoice{1, 9}},
        {"factor stops at 0", "<Down><Down><Enter>", FadeChoice{1, 0}},
        {"pattern right", "<Right><Right><Enter>", FadeChoice{3, 0}},
        {"pattern stops at the last", repeated("<Right>", 6) + "<Enter>", FadeChoice{3, 0}},
        {"pattern stops at Speckle", "<Left><Left><Enter>", FadeChoice{0, 0}},
        {"density up to 64", "<Left>" + repeated("<Up>", 70) + "<Enter>", FadeChoice{0, 64}},
        {"Left on Speckle keeps its density", "<Left>" + repeated("<Up>", 12) + "<Left><Enter>",
         FadeChoice{0, 12}},
        {"a density too big for a pattern is cut to 9",
         "<Left>" + repeated("<Up>", 20) + "<Right><Enter>", FadeChoice{1, 9}},
        {"other keys do nothing", "xq<F1><Home><Enter>", FadeChoice{1, 0}},
    };
    for (const auto& c : cases) {
        // A script is used up as it is read, so every case needs a machine of its own.
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(chooseFade(m, libraryOf(3), 0x1E), c.choice) << c.name;
    }
}

TEST(FadeChoice, TheMouseStepsThePatternAndTheFactorAndAClickOnThePreviewChooses) {
    // The name's box is columns 13..34 of rows 16..18, the factor's 27..34 of rows 13..15, the
    // preview's 37..48 of rows 7..18.
    const struct {
        // Clicks are written column first, then row. In the factor's box, columns 33 and 31 step
        // up and 30 steps down, so 1 + 1 - 1 leaves 1. In the name's box, 30 and 34 go forward and
        // 13 goes back. The frame cells belong to the boxes, as the clicks on 37,7 and 48,18
        // choose. Cases where nothing chooses need the Esc to end.
        const char* keys;
        std::optional<FadeChoice> choice;
    } cases[] = {
        {"<Click:40,10>", FadeChoice{1, 0}},
        {"<Click:30,17><Click:34,16><Click:48,18>", FadeChoice{3, 0}},
        {"<Click:30,17><Click:13,17><Click:37,7>", FadeChoice{1, 0}},
        {"<Click:33,14><Click:31,15><Click:30,14><Click:40,10>", FadeChoice{1, 1}},
        {"<Wheel:Up><Wheel:Up><Wheel:Up><Wheel:Down><Click:40,10>", FadeChoice{1, 2}},
        {"<Click:12,17><Click:35,14><Click:49,10><Esc>", std::nullopt},  // beside the boxes
        {"<RightClick:40,10><Esc>", std::nullopt},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(chooseFade(m, libraryOf(3), 0x1E), c.choice) << c.keys;
    }
}

TEST(FadeChoice, WithoutPatternsOnlySpeckleCanBeApplied) {
    auto m = machineWithKeys("<Enter><Space><Right><Enter>");
    EXPECT_EQ(chooseFade(m, libraryOf(0), 0x1E), (FadeChoice{0, 0}))
        << "Enter on a pattern that does not exist does nothing; any arrow goes to Speckle";

    // A lone Enter is ignored here, so the script runs out with the dialog still showing the
    // nonexistent pattern: the reason in the name field and an empty preview.
    auto shown = machineWithKeys("<Enter>");
    EXPECT_THROW(chooseFade(shown, libraryOf(0), 0x1E), platform::ProgramEnd);
    EXPECT_EQ(rowText(shown, VISIBLE_PAGE, 17, 14, 20), "FADES.DAT is missing");
    EXPECT_EQ(rowText(shown, VISIBLE_PAGE, 8, 38, 10), std::string(10, ' '));
}

TEST(FadeChoice, DrawsTheDialogAndThePreviewInTheCurrentColour) {
    // One Right selects Pattern 2 and two Ups set factor 2, printed right-aligned in three
    // columns.
    auto m = machineWithKeys("<Right><Up><Up>");
    EXPECT_THROW(chooseFade(m, libraryOf(3), 0x1E), platform::ProgramEnd);
    const struct {
        int row, column;
        std::string text;
    } texts[] = {
        {8, 13, "[\x18] and [\x19] to select"},
        {9, 13, "randomization factor."},
        {10, 13, "[\x1B] and [\x1A] to select"},
        {11, 13, "a pattern."},
        {14, 13, "Rand. factor:"},
        {14, 30, "  2"},
        {17, 14, "Pattern 2           "},
    };
    for (const auto& t : texts)
        EXPECT_EQ(rowText(m, VISIBLE_PAGE, t.row, t.column, static_cast<int>(t.text.size())),
                  t.text)
            << "row " << t.row;
    // The 10 by 10 picture fills the inside of the preview frame, rows 8 to 17 and columns 38 to
    // 47.
    for (int row = 8; row <= 17; ++row)
        for (int col = 38; col <= 47; ++col)
            ASSERT_EQ(m.cell(VISIBLE_PAGE, {row, col}), (Cell{0xB2, 0x1E})) << row << "," << col;
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {8, 13}).attr, 0x1B);
    // The frames: the raised box and the three sunken ones.
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {6, 11}), (Cell{218, 0x19}));
    // 218 is a frame's top left corner and 217 its bottom right. A raised box has 0x19 at the
    // first and 0x10 at the second; a sunken one has them the other way round.
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {19, 50}), (Cell{217, 0x10}));
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {7, 37}), (Cell{218, 0x10}));
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {18, 48}), (Cell{217, 0x19}));
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {16, 13}), (Cell{218, 0x10}));
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {15, 34}), (Cell{217, 0x19}));
}

TEST(FadeChoice, SpeckleShowsItsDensityAndItsPictureInLightBlue) {
    auto m = machineWithKeys("<Left>" + repeated("<Up>", 40));
    EXPECT_THROW(chooseFade(m, libraryOf(3), 0x1E), platform::ProgramEnd);
    // The trailing blanks matter: both labels take 13 columns, so "Density:" has to cover all of
    // "Rand. factor:".
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 14, 13, 13), "Density:     ");
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 14, 30, 3), " 40");
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 17, 14, 20), "Speckle             ");
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 8, 38, 10), "   \xB2   \xB2  ");
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 9, 38, 10), " \xB2   \xB2   \xB2");
    // Column 41 is the fourth of the picture, the first shaded cell of row 1. Its 0x09 shows that
    // Speckle ignores the 0x1E passed in.
    EXPECT_EQ(m.cell(VISIBLE_PAGE, {8, 41}), (Cell{0xB2, 0x09}));
}

TEST(FadeChoice, EveryPassIdlesOnce) {
    // Keys arrive one per idle; a pass that idled twice would lose every other key.
    auto m = machineWithKeys("<Up><Up><Up><Up><Enter>");
    EXPECT_EQ(chooseFade(m, libraryOf(1), 0x1E), (FadeChoice{1, 4}));
}

}  // namespace
