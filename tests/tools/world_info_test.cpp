// The world info dialog (W): its rows, the keys and their cursor, the numbers' limits, the
// starting board and the font file.
#include "tools/world_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "font/glyphs/font_file.h"
#include "info_fixture.h"
#include "support/printers.h"

namespace {

using dialog_tests::cellOf;
using dialog_tests::textOf;
using info_tests::InfoDialog;
using info_tests::LONG_TITLE;
using platform::Cell;

// A font unlike the standard one (which the session holds as all zeros in these tests).
font::Font patternFont(uint8_t seed) {
    // Seed 1 gives bytes 1, 8, 15 and so on, modulo 256. Fonts from seeds 1, 2 and 3 differ in
    // every byte, so a comparison shows which one is in use.
    font::Font font{};
    for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 7 + seed);
    return font;
}

class WorldInfo : public InfoDialog {
protected:
    // The optional prepare is handed the machine, so a test can change the session or hook the
    // idle passes for that run.
    void runWorldInfo(const std::string& keys,
                      const std::function<void(dialog_tests::WatchedMachine&)>& prepare = {}) {
        run(keys, tools::worldInfoCommand, prepare);
    }
    const world::World& w() const { return s->world; }
    // The 23 entries occupy screen rows 2 to 24, so the first entry is on row 2. The result 0
    // means that no pointer was found.
    int pointerRow(const platform::Page& page) const {
        for (int row = 2; row <= 24; ++row)
            if (cellOf(page, row, 3) == Cell{16, 0x1B}) return row;
        return 0;
    }
};

TEST_F(WorldInfo, ShowsTheTwentyThreeRowsWithThePointerOnTheName) {
    runWorldInfo("<Esc>");
    ASSERT_FALSE(m->seen.empty());
    const platform::Page& page = m->seen.front();
    EXPECT_EQ(cellOf(page, 1, 1), (Cell{218, 0x19}));
    EXPECT_EQ(cellOf(page, 25, 60), (Cell{217, 0x10}));
    // The title breaks the top edge: 180 closes the line at column 24, a blank follows, the ten
    // letters fill 26 to 35, and after another blank 195 opens the line again at 37.
    EXPECT_EQ(cellOf(page, 1, 24), (Cell{180, 0x19})) << "the gap in the top edge";
    EXPECT_EQ(cellOf(page, 1, 25), (Cell{' ', 0x19}));
    EXPECT_EQ(textOf(page, 1, 26, 10), "World info");
    EXPECT_EQ(cellOf(page, 1, 26).attr, 0x1F);
    EXPECT_EQ(cellOf(page, 1, 36), (Cell{' ', 0x19}));
    EXPECT_EQ(cellOf(page, 1, 37), (Cell{195, 0x19}));
    EXPECT_EQ(cellOf(page, 1, 38), (Cell{196, 0x19}));
    const char* rows[] = {
        "World name:      FOUR", "Starting board:  Second",    "Font file:       (None)",
        "Keys:            ",     "Flag 1:          FIRSTFLAG", "Flag 2:          ",
        "Flag 3:          ",     "Flag 4:          ",          "Flag 5:          ",
        "Flag 6:          ",     "Flag 7:          ",          "Flag 8:          ",
        "Flag 9:          ",     "Flag 10:         ",          "Ammo:            5",
        "Gems:            0",    "Health:          100",       "Torches:         0",
        "Score:           0",    "Torch cycles:    0",         "Energize cycles: 0",
        "Time passed:     0",    "Savegame:        No",
    };
    for (int i = 0; i < 23; ++i) {
        const std::string expected = rows[i];
        EXPECT_EQ(textOf(page, i + 2, 5, static_cast<int>(expected.size())), expected);
        EXPECT_EQ(cellOf(page, i + 2, 5).attr, 0x1B);
        // The blank after the text proves that the value ends there, so that a 50 cannot pass for
        // the expected 5. The Keys row is left out because its 17-character label ends just before
        // column 22, where the glyph of key 1 stands.
        if (i != 3) {
            EXPECT_EQ(cellOf(page, i + 2, 5 + static_cast<int>(expected.size())).ch, ' ')
                << expected;
        }
    }
    EXPECT_EQ(pointerRow(page), 2);
}

TEST_F(WorldInfo, HeldKeysShowTheirGlyphsInTheirColours) {
    runWorldInfo("<Esc>");
    const platform::Page& page = m->seen.front();
    // Key n is shown in column 21 + n, so keys 1 and 7 are at 22 and 28. The keys between them are
    // not held and show as blanks.
    EXPECT_EQ(cellOf(page, 5, 22), (Cell{12, 0x19})) << "key 1: blue";
    for (int col = 23; col <= 27; ++col) EXPECT_EQ(cellOf(page, 5, col), (Cell{' ', 0x19})) << col;
    EXPECT_EQ(cellOf(page, 5, 28), (Cell{12, 0x1F})) << "key 7: white";
}

// The scripts end without Esc, so the last page seen still shows the dialog with its key cursor.
struct KeyCursorCase {
    const char* name;
    const char* keys;  // the dialog stays open
    int cursorColumn;  // 0: no key cursor shown
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const KeyCursorCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyCursor : public WorldInfo, public ::testing::WithParamInterface<KeyCursorCase> {};

TEST_P(KeyCursor, MarksOneKeyWhileThePointerIsOnTheKeysRow) {
    const KeyCursorCase& c = GetParam();
    runWorldInfo(c.keys);
    const platform::Page& page = lastSeen();
    for (int col = 22; col <= 28; ++col) {
        const uint8_t plain = col == 22 ? 0x19 : col == 28 ? 0x1F : 0x19;
        // The cursor adds 0x20, which raises the background from 1 to 3 and keeps the foreground:
        // 0x19 becomes 0x39 and 0x1F becomes 0x3F. A cursorColumn of 0 matches no column in the
        // loop, so each one is then expected plain.
        const uint8_t expected = col == c.cursorColumn ? plain + 32 : plain;
        EXPECT_EQ(cellOf(page, 5, col).attr, expected) << "column " << col;
    }
}

// In the case that stops on key 7, six Rights go from column 22 to 28 and two more must change
// nothing. In the case that moves elsewhere first, Left and Right are pressed on other rows, and
// the cursor must still be on key 1 when the pointer arrives.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCursor,
    ::testing::Values(
        KeyCursorCase{"not on the keys row", "", 0},
        KeyCursorCase{"on key 1 at first", "<Down><Down><Down>", 22},
        KeyCursorCase{"Left on key 1 stays", "<Down><Down><Down><Left>", 22},
        KeyCursorCase{"Right moves", "<Down><Down><Down><Right><Right>", 24},
        KeyCursorCase{"Right stops on key 7",
                      "<Down><Down><Down><Right><Right><Right><Right><Right><Right>"
                      "<Right><Right>",
                      28},
        KeyCursorCase{"Left and Right elsewhere do nothing",
                      "<Right><Right><Down><Down><Right><Left><Down>", 22},
        KeyCursorCase{"kept while the pointer is away", "<Down><Down><Down><Right><Down><Up>", 23},
        KeyCursorCase{"hidden when the pointer leaves", "<Down><Down><Down><Right><Down>", 0}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "Right moves"
        // becomes "Right_moves". Names must still differ after the replacement. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(WorldInfo, EnterTogglesTheKeyUnderTheCursor) {
    // Three Downs reach the Keys row. Enter drops key 1, which was held, and Space gives key 2, so
    // both keys act as toggles; key 7 stays held. End then jumps to Savegame, which starts as No.
    runWorldInfo("<Down><Down><Down><Enter><Right><Space><End><Enter><Esc>");
    EXPECT_THAT(w().keys, ::testing::ElementsAre(0, 1, 0, 0, 0, 0, 1));
    EXPECT_EQ(w().savegameFlag, 1) << "Savegame toggled on the last row";
}

struct CounterCase {
    const char* name;
    const char* typed;  // after the old value was deleted; Esc or Enter follows
    bool escape;
    int16_t stored;
};

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.name;
}

class Counters : public WorldInfo, public ::testing::WithParamInterface<CounterCase> {};

// Every counter row, each with every case: ammo is row 16, time passed row 23.
TEST_P(Counters, AreLimitedToSixteenBitValues) {
    const CounterCase& c = GetParam();
    // The order has to match the rows on the screen, as the index also decides how many times Up
    // is pressed.
    int16_t world::World::*const fields[] = {
        &world::World::ammo,
        &world::World::gems,
        &world::World::health,
        &world::World::torches,
        &world::World::score,
        &world::World::torchCycles,
        &world::World::energizerCycles,
        &world::World::timePassed,
    };
    for (int i = 0; i < 8; ++i) {
        std::string keys = "<End>";
        // End goes to Savegame on row 24 and the Ups climb from there: ammo, with i = 0, needs
        // eight to reach row 16, and time passed, with i = 7, needs one to reach row 23.
        for (int up = 0; up < 8 - i; ++up) keys += "<Up>";
        // Six Dels empty the field whatever it held, since it takes six characters at most. The
        // key after the typed text closes the field and the last Esc closes the dialog.
        keys += "<Enter><Del><Del><Del><Del><Del><Del>" + std::string(c.typed) +
                (c.escape ? "<Esc>" : "<Enter>") + "<Esc>";
        runWorldInfo(keys);
        EXPECT_EQ(w().*fields[i], c.stored) << "counter " << i;
        // Keys left over would mean that the dialog closed before the final Esc.
        EXPECT_TRUE(m->scriptUsedUp());
    }
}

// Large values are limited, not wrapped: 99999 cut to sixteen bits would be -31073, not 32767. The
// six-character limit works on the text, so -1234567 is held as -12345. Reading stops at the first
// character that cannot continue the number, so 12-3 gives 12, while letters never enter the field
// and 4a2 gives 42. Esc stores 0 here, neither the typed 55 nor the old value.
INSTANTIATE_TEST_SUITE_P(
    Typed, Counters,
    ::testing::Values(CounterCase{"plain", "1234", false, 1234},
                      CounterCase{"negative", "-77", false, -77},
                      CounterCase{"99999 stores 32767", "99999", false, 32767},
                      CounterCase{"minus 99999 stores minus 32768", "-99999", false, -32768},
                      CounterCase{"six characters at most", "-1234567", false, -12345},
                      CounterCase{"a leading number only", "12-3", false, 12},
                      CounterCase{"a minus alone reads as 0", "-", false, 0},
                      CounterCase{"empty reads as 0", "", false, 0},
                      CounterCase{"Esc reads as 0", "55", true, 0},
                      CounterCase{"letters are not typed", "4a2", false, 42}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(WorldInfo, NameAndFlagsKeepTwentyCharactersAndEscKeepsThem) {
    // An opened field has its cursor at the start: two Dels take FI from FIRSTFLAG and the X goes
    // in front, giving XRSTFLAG. Text is cut at twenty characters, so FOUR leaves room for sixteen
    // of the digits. Four Downs reach Flag 1 and thirteen reach Flag 10.
    const struct {
        const char* keys;
        const char* name;
        const char* flag1;
        const char* flag10;
    } cases[] = {
        {"<Enter><End>ISH<Enter>", "FOURISH", "FIRSTFLAG", ""},
        {"<Enter>zz<Esc>", "FOUR", "FIRSTFLAG", ""},
        {"<Enter><End>123456789012345678901234<Enter>", "FOUR1234567890123456", "FIRSTFLAG", ""},
        {"<Down><Down><Down><Down><Enter><Del><Del>X<Enter>", "FOUR", "XRSTFLAG", ""},
        {"<Down><Down><Down><Down><Enter><Del>zz<Esc>", "FOUR", "FIRSTFLAG", ""},
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Enter>"
         "Any text at all, long<Enter>",
         "FOUR", "FIRSTFLAG", "Any text at all, lon"},
    };
    for (const auto& c : cases) {
        // Each run begins with the fixture's world again: the first case stores FOURISH, yet the
        // second expects FOUR.
        runWorldInfo(std::string(c.keys) + "<Esc>");
        EXPECT_EQ(w().name, c.name) << c.keys;
        EXPECT_EQ(w().flags[0], c.flag1) << c.keys;
        EXPECT_EQ(w().flags[9], c.flag10) << c.keys;
        EXPECT_TRUE(m->scriptUsedUp()) << c.keys;
    }
}

TEST_F(WorldInfo, AChosenStartingBoardReopensTheDialogWithItsTitle) {
    runWorldInfo("<Down><Enter><Down><Down><Enter><Esc>");
    EXPECT_EQ(w().startingBoard, 3) << "the list started on the starting board, 1";
    // The title fills 30 columns, and the blank in the 31st shows that nothing follows it.
    EXPECT_EQ(textOf(lastSeen(), 3, 22, 31), LONG_TITLE + " ") << "the whole title";
    EXPECT_EQ(pointerRow(lastSeen()), 2) << "the pointer back on row 0";
}

TEST_F(WorldInfo, ACancelledBoardListLeavesTheDialogAsItWas) {
    // The first Esc closes the list and the second the dialog. The pointer still on row 3 tells
    // this from a reopened dialog, which would put it on row 2.
    runWorldInfo("<Down><Enter><Esc><Esc>");
    EXPECT_EQ(w().startingBoard, 1);
    EXPECT_EQ(pointerRow(lastSeen()), 3) << "the dialog went on";
}

TEST_F(WorldInfo, FieldsAreEditedInPlaceOnTheWorkPage) {
    // The script ends inside the field for time passed, so the page and the text cursor are seen
    // while the editing is still going on.
    runWorldInfo("<End><Up><Enter>");
    EXPECT_EQ(m->displayed.back(), platform::WORK_PAGE);
    EXPECT_EQ(m->cursorPos().row, 23);
    EXPECT_EQ(m->cursorPos().col, 22);
    EXPECT_EQ(textOf(lastSeen(), 23, 22, 6), "0     ") << "six columns";
    EXPECT_EQ(cellOf(lastSeen(), 23, 22).attr, 0x1B);
}

TEST(WorldInfoPacking, KeysAndFlagsGoThereAndBack) {
    const world::Keys keys{1, 0, 255, 0, 0, 3, 0};
    // The length 7 must be given, as the literal holds zero bytes that would otherwise end the
    // string. The values 255 and 3 are kept as they are, not reduced to 1.
    EXPECT_EQ(tools::packKeys(keys), std::string("\x01\x00\xFF\x00\x00\x03\x00", 7));
    EXPECT_EQ(tools::unpackKeys(tools::packKeys(keys)), keys);

    world::Flags flags{};
    flags[0] = "A";
    flags[9] = std::string(20, 'Z');
    const std::string packed = tools::packFlags(flags);
    // Ten flags of 21 bytes each: a length byte, then twenty characters padded with spaces. Flag n
    // starts at 21 * (n - 1), so flag 10 is at 189.
    ASSERT_EQ(packed.size(), 210u);
    // The literal is in two pieces because A is a hex digit: written together, \x01A would be the
    // single character 0x1A.
    EXPECT_EQ(packed.substr(0, 21),
              "\x01"
              "A" +
                  std::string(19, ' '));
    EXPECT_EQ(packed.substr(21, 21), std::string(1, '\0') + std::string(20, ' '));
    EXPECT_EQ(packed.substr(189, 21), "\x14" + std::string(20, 'Z'));
    EXPECT_EQ(tools::unpackFlags(packed), flags);

    std::string edited = packed;
    tools::setFlag(edited, 5, "MIDDLE");
    // flagOf and setFlag number the flags from 1, while the Flags array counts from 0: number 10
    // here is flags[9]. Its neighbours are read back to show that the edit stayed within its own
    // 21 bytes.
    EXPECT_EQ(tools::flagOf(edited, 5), "MIDDLE");
    EXPECT_EQ(tools::flagOf(edited, 1), "A");
    EXPECT_EQ(tools::flagOf(edited, 10), std::string(20, 'Z'));

    flags[1] = std::string(25, 'L');
    EXPECT_EQ(tools::unpackFlags(tools::packFlags(flags))[1], std::string(20, 'L'))
        << "a flag is cut to 20";
    std::string lying = packed;
    lying[0] = 40;  // a length byte above 20 counts as 20
    // With the length taken as 20, the padding is read as part of the flag.
    EXPECT_EQ(tools::flagOf(lying, 1), "A" + std::string(19, ' '));
}

// Three fonts are kept apart by seed: 1 is the standard font, 2 the one in GOOD.COM and 3 the
// working font. Whichever turns up after a run shows where it came from.
class FontFile : public WorldInfo {
protected:
    void SetUp() override { ASSERT_TRUE(font::writeFontFile("GOOD.COM", patternFont(2))); }
    // The standard font is pattern 1 and the working font pattern 3 when the dialog opens.
    void runWithFonts(const std::string& keys,
                      const std::function<void(dialog_tests::WatchedMachine&)>& prepare = {}) {
        // The fonts are set from within prepare so that they go into the session of this run. The
        // test's own prepare comes last and can still override them.
        runWorldInfo(keys, [&](dialog_tests::WatchedMachine& machine) {
            s->standardFont = patternFont(1);
            s->editor.workingFont = patternFont(3);
            if (prepare) prepare(machine);
        });
    }
};

TEST_F(FontFile, AChosenFontIsInstalledAndBecomesTheWorkingFont) {
    // Two Downs reach the Font file row, the first Enter opens the selector and the second takes
    // GOOD.COM, its first entry.
    runWithFonts("<Down><Down><Enter><Enter><Esc>");
    EXPECT_EQ(w().fontFileName, "GOOD.COM");
    EXPECT_EQ(s->editor.workingFont, patternFont(2));
    EXPECT_EQ(m->displayGlyphs(), patternFont(2)) << "installed on the display";
}

TEST_F(FontFile, NoFileChosenPutsTheStandardFontBack) {
    // The first two Enters choose GOOD.COM and the third opens the selector again. The first Esc
    // leaves it without a file, which clears the choice just made; the second closes the dialog.
    runWithFonts("<Down><Down><Enter><Enter><Enter><Esc><Esc>");
    EXPECT_EQ(w().fontFileName, "");
    EXPECT_EQ(s->editor.workingFont, patternFont(1));
    EXPECT_EQ(m->displayGlyphs(), patternFont(1));
    // The blank after (None) shows that the longer GOOD.COM was wiped from the row.
    EXPECT_EQ(textOf(lastSeen(), 4, 22, 7), "(None) ");
}

// The selector lists only font programs; a file that changes while it is open, or whose name
// is longer than a world can keep, is refused with a message.
TEST_F(FontFile, AFileThatIsNoLongerAFontProgramChangesNothingAndSaysSo) {
    const struct {
        const char* name;
        std::function<void()> change;
        const char* reason;
    } cases[] = {
        {"removed", [] { std::filesystem::remove("GOOD.COM"); }, "The file is missing."},
        {"cut short", [] { std::filesystem::resize_file("GOOD.COM", 100); },
         "It is not a font program."},
        {"grown", [] { std::filesystem::resize_file("GOOD.COM", 6000); },
         "It is not a font program."},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        // Written anew for each case, because each change removes the file or spoils it.
        ASSERT_TRUE(font::writeFontFile("GOOD.COM", patternFont(2)));
        // The fourth pass shows the selector: the file changes before Enter takes it.
        runWithFonts("<Down><Down><Enter><Enter>x<Esc>",
                     [&](dialog_tests::WatchedMachine& machine) {
                         machine.onIdle = [&](size_t pass) {
                             // Each wait for a key is one pass: two Downs and an Enter take the
                             // first three, and the fourth waits for the Enter that chooses. A key
                             // added earlier in the script would shift this number.
                             if (pass == 4) c.change();
                         };
                     });
        EXPECT_EQ(w().fontFileName, "") << c.name;
        EXPECT_EQ(s->editor.workingFont, patternFont(3)) << c.name;
        // Just the session's fonts were set, not the display's, so the check is that the file's
        // font was not installed.
        EXPECT_NE(m->displayGlyphs(), patternFont(2)) << c.name;
        std::vector<std::string> rows;
        // The x has dismissed the message before the last page, so the pages of the whole run are
        // searched.
        for (const platform::Page& page : m->seen)
            for (int row = 10; row <= 16; ++row) rows.push_back(textOf(page, row, 1, 60));
        EXPECT_THAT(rows, ::testing::Contains(::testing::HasSubstr(c.reason))) << c.name;
        EXPECT_THAT(rows, ::testing::Contains(::testing::HasSubstr("The font stays as it was.")));
    }
}

TEST_F(FontFile, ANameLongerThanAWorldKeepsIsRefused) {
    // The contents are still a valid font program, so the refusal can only come from the name,
    // which is twenty characters long.
    std::filesystem::rename("GOOD.COM", "A_LONG_FONT_NAME.COM");
    runWithFonts("<Down><Down><Enter><Enter>x<Esc>");
    EXPECT_EQ(w().fontFileName, "");
    EXPECT_EQ(s->editor.workingFont, patternFont(3));
    EXPECT_TRUE(m->scriptUsedUp()) << "the message waited for its key";
}

}  // namespace
