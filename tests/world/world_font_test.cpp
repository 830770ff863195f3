/*
 * Runs the loading and saving of a world's font against real files and links in a temporary
 * folder. The first half names F.COM as the world's font, lets applyWorldFont load it and tells
 * from the working font what was accepted. The second half opens the world the same way, changes
 * the font or the files, and then calls saveWorldFont with scripted answers. It checks the file
 * left on disk, the questions shown and whether unsaved changes remain. Saving depends on what
 * opening saw, so applyWorldFont has to run before the edits.
 */
#include "world/world_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "dialogs/watched_machine.h"
#include "font/glyphs/font_file.h"
#include "font/glyphs/font_fixtures.h"
#include "platform/known_files.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using font_fixtures::patternFont;

// UNCHANGED is not the same as STANDARD_FONT: the working font stays what it was before the call.
enum class Outcome { WORLD_FONT, STANDARD_FONT, UNCHANGED };

struct FontCase {
    const char* what;
    const char* worldFile;
    std::function<void()> arrange;  // makes the font file F.COM the world names
    Outcome outcome;
};

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.what;
}

// Each font has its own pattern, so comparing the working font with them tells which one it came
// from.
const font::Font WORLD_FONT = patternFont(1);
const font::Font STANDARD_FONT = patternFont(2);
const font::Font WORKING_FONT = patternFont(3);

// Font programs in the world's folder and outside it, in the folder above.
void writeFonts() {
    // The folder is made in lower case and then named in upper case with backslashes, so the font
    // writer has to find it under that form. The links below use the host's own form of path.
    fs::create_directories("worlds/sub");
    ASSERT_TRUE(font::writeFontFile("WORLDS\\REAL.COM", WORLD_FONT));
    ASSERT_TRUE(font::writeFontFile("WORLDS\\SUB\\DEEP.COM", WORLD_FONT));
    ASSERT_TRUE(font::writeFontFile("OUTSIDE.COM", WORLD_FONT));
}

class WorldFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(WorldFont, IsOpenedOnlyInTheWorldsOwnFolder) {
    testing_support::TempDir dir;
    writeFonts();
    GetParam().arrange();
    const auto s = std::make_unique<world::Session>();
    s->world.fileName = GetParam().worldFile;
    s->world.fontFileName = "F.COM";
    s->standardFont = STANDARD_FONT;
    // Starting from a third font makes "left alone" visible; with the standard font here, two of
    // the outcomes would look the same.
    s->editor.workingFont = WORKING_FONT;
    auto m = testing_support::machineWithKeys("");

    world::applyWorldFont(m, *s);

    switch (GetParam().outcome) {
        case Outcome::WORLD_FONT: EXPECT_EQ(s->editor.workingFont, WORLD_FONT); break;
        case Outcome::STANDARD_FONT: EXPECT_EQ(s->editor.workingFont, STANDARD_FONT); break;
        case Outcome::UNCHANGED: EXPECT_EQ(s->editor.workingFont, WORKING_FONT); break;
    }
}

// A relative link is resolved from the folder it lies in, so REAL.COM in worlds/F.COM means
// worlds/REAL.COM. Where the link finally ends decides: a folder below the world's counts as
// outside too, and so does worlds for a world in the current folder. A link that ends nowhere
// changes nothing, while one that leads out gives the standard font.
INSTANTIATE_TEST_SUITE_P(
    Links, WorldFont,
    ::testing::Values(
        FontCase{"a file beside the world", "WORLDS\\W.ZZT",
                 [] { ASSERT_TRUE(font::writeFontFile("WORLDS\\F.COM", WORLD_FONT)); },
                 Outcome::WORLD_FONT},
        FontCase{"a link to a file beside the world", "WORLDS\\W.ZZT",
                 [] { fs::create_symlink("REAL.COM", "worlds/F.COM"); }, Outcome::WORLD_FONT},
        FontCase{"a link up out of the folder", "WORLDS\\W.ZZT",
                 [] { fs::create_symlink("../OUTSIDE.COM", "worlds/F.COM"); },
                 Outcome::STANDARD_FONT},
        FontCase{"an absolute link elsewhere", "WORLDS\\W.ZZT",
                 [] { fs::create_symlink(fs::absolute("OUTSIDE.COM"), "worlds/F.COM"); },
                 Outcome::STANDARD_FONT},
        FontCase{"a link into a folder below", "WORLDS\\W.ZZT",
                 [] { fs::create_symlink("sub/DEEP.COM", "worlds/F.COM"); },
                 Outcome::STANDARD_FONT},
        FontCase{"a link to a link leading out", "WORLDS\\W.ZZT",
                 [] {
                     // F.COM points to UP.COM, which is beside the world, and only that one leads
                     // out. Looking at the first link alone would accept it.
                     fs::create_symlink("../OUTSIDE.COM", "worlds/UP.COM");
                     fs::create_symlink("UP.COM", "worlds/F.COM");
                 },
                 Outcome::STANDARD_FONT},
        FontCase{"a link out of the current folder", "W.ZZT",
                 [] { fs::create_symlink("worlds/REAL.COM", "F.COM"); }, Outcome::STANDARD_FONT},
        FontCase{"a dangling link", "WORLDS\\W.ZZT",
                 [] { fs::create_symlink("MISSING.COM", "worlds/F.COM"); }, Outcome::UNCHANGED}),
    [](const ::testing::TestParamInfo<FontCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// --- Saving: the font program is written only when there is a font to keep.

const font::Font READ_FONT = patternFont(1);    // the world's font program as it is opened
const font::Font OTHERS_FONT = patternFont(4);  // put there by someone else afterwards

font::Font edited(font::Font f) {
    // Flips the highest and lowest bit in the first byte of glyph 65. Flipping changes the font
    // whatever was there, but a second edit would put it back.
    f[65 * platform::GLYPH_HEIGHT] ^= 0x81;
    return f;
}

void glyphEdit(world::Session& s) {
    s.editor.workingFont = edited(s.editor.workingFont);
}

// NONE means that not even a link stands at the name, UNTOUCHED that the file has the same bytes
// and identity as before the save, and WORKING_FONT that a regular file holds the working font.
enum class Program { NONE, UNTOUCHED, WORKING_FONT };

// The defaults describe a silent save that writes nothing, so a case that gives only its name,
// files and edit expects exactly that.
struct FontSave {
    const char* what;
    std::function<void()> arrange;              // the files before the world is opened
    std::function<void(world::Session&)> edit;  // what happens before the save
    const char* keys = "";                      // the answers the save gets
    Program outcome = Program::UNTOUCHED;       // of the font program afterwards
    const char* shown = "";                     // a question or message seen on the way
    const char* program = "worlds/F.COM";       // the font program looked at
    const char* worldFile = "WORLDS\\W.ZZT";
};

void PrintTo(const FontSave& c, std::ostream* out) {
    *out << c.what;
}

void writeProgram(const char* name, const font::Font& f) {
    ASSERT_TRUE(font::writeFontFile(name, f)) << name;
}

// Searches the pages the machine has collected, row by row, with rows and columns counted from 1.
// A text broken over two rows would not be found, so cases give a part that fits on one.
bool anyPageShows(const dialog_tests::WatchedMachine& m, const std::string& text) {
    for (const platform::Page& page : m.seen)
        for (int row = 1; row <= platform::SCREEN_ROWS; ++row)
            if (dialog_tests::textOf(page, row, 1, platform::SCREEN_COLS).find(text) !=
                std::string::npos)
                return true;
    return false;
}

class WorldFontSave : public ::testing::TestWithParam<FontSave> {};

TEST_P(WorldFontSave, WritesOnlyAFontToKeepAndAsksBeforeReplacingAnotherOne) {
    const FontSave& c = GetParam();
    testing_support::TempDir dir;
    fs::create_directories("worlds");
    c.arrange();
    const auto s = std::make_unique<world::Session>();
    s->world.fileName = c.worldFile;
    s->world.fontFileName = "F.COM";
    s->standardFont = STANDARD_FONT;
    s->editor.workingFont = STANDARD_FONT;
    // Opening uses a machine of its own, so nothing it shows gets among the pages checked after
    // the save.
    auto opening = testing_support::machineWithKeys("");
    world::applyWorldFont(opening, *s);
    c.edit(*s);
    // Read after the edit, since some edits replace the program on disk; "untouched" means
    // unchanged by the save, not since the opening.
    const std::string before =
        fs::exists(c.program) ? testing_support::readFile(c.program) : std::string();
    // The bytes alone would not show a file written again with the same content; the identity is
    // compared for that.
    const std::optional<platform::FileIdentity> identity = platform::identityOf(c.program);

    dialog_tests::WatchedMachine m(c.keys);
    const bool kept = world::saveWorldFont(m, *s, c.worldFile);
    EXPECT_EQ(kept, !world::fontHasUnsavedChanges(*s)) << "false only while a font is left to keep";

    EXPECT_TRUE(m.scriptUsedUp()) << "every answer was asked for";
    switch (c.outcome) {
        // symlink_status looks at the name itself. Following a link would make a dangling one pass
        // for nothing there.
        case Program::NONE: EXPECT_FALSE(fs::exists(fs::symlink_status(c.program))); break;
        case Program::UNTOUCHED:
            EXPECT_EQ(testing_support::readFile(c.program), before);
            EXPECT_EQ(platform::identityOf(c.program), identity) << "not even written again";
            break;
        case Program::WORKING_FONT:
            // Asked without following links: a link at the name has to be replaced by a file, not
            // written through.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.program)));
            EXPECT_EQ(font::readFontFile(c.program), s->editor.workingFont);
            EXPECT_FALSE(world::fontHasUnsavedChanges(*s)) << "the font is saved";
            break;
    }
    if (*c.shown) {
        EXPECT_TRUE(anyPageShows(m, c.shown)) << c.shown;
    } else {
        // An empty text is a check of its own: the save must not have shown a single page.
        EXPECT_TRUE(m.seen.empty()) << "nothing was asked or said";
    }
    if (fs::exists("OUTSIDE.COM")) {
        EXPECT_EQ(font::readFontFile("OUTSIDE.COM"), READ_FONT) << "a link's target is kept";
    }
}

const auto NO_EDIT = [](world::Session&) {};
const auto NO_FILES = [] {};

INSTANTIATE_TEST_SUITE_P(
    Saving, WorldFontSave,
    ::testing::Values(
        FontSave{"no font program and the standard font", NO_FILES, NO_EDIT, "", Program::NONE},
        FontSave{"no font program and glyph edits", NO_FILES, glyphEdit, "", Program::WORKING_FONT},
        FontSave{"the program as it was read", [] { writeProgram("WORLDS\\F.COM", READ_FONT); },
                 NO_EDIT},
        FontSave{"the program as read, then glyph edits",
                 [] { writeProgram("WORLDS\\F.COM", READ_FONT); }, glyphEdit, "",
                 Program::WORKING_FONT},
        FontSave{"glyph edits undone", [] { writeProgram("WORLDS\\F.COM", READ_FONT); },
                 [](world::Session& s) {
                     glyphEdit(s);
                     // With the font back to what was read there is nothing to keep, so it is the
                     // content that counts and not that an edit took place.
                     s.editor.workingFont = READ_FONT;
                 }},
        FontSave{"a program changed on disk since it was read, and N",
                 [] { writeProgram("WORLDS\\F.COM", READ_FONT); },
                 [](world::Session& s) {
                     glyphEdit(s);
                     // The disk now holds neither the font that was read nor the working font, so
                     // replacing it would lose someone's work and the save has to ask first.
                     writeProgram("WORLDS\\F.COM", OTHERS_FONT);
                 },
                 "n", Program::UNTOUCHED, "F.COM exists. Replace it? (Y/N)"},
        FontSave{"a program changed on disk since it was read, and Y",
                 [] { writeProgram("WORLDS\\F.COM", READ_FONT); },
                 [](world::Session& s) {
                     glyphEdit(s);
                     writeProgram("WORLDS\\F.COM", OTHERS_FONT);
                 },
                 "y", Program::WORKING_FONT, "F.COM exists. Replace it? (Y/N)"},
        FontSave{"a program changed on disk to the working font",
                 [] { writeProgram("WORLDS\\F.COM", READ_FONT); },
                 [](world::Session& s) {
                     glyphEdit(s);
                     // The disk already holds the font to be saved, so there is nothing to ask and
                     // nothing to write.
                     writeProgram("WORLDS\\F.COM", s.editor.workingFont);
                 }},
        FontSave{"a program that appeared after the world was opened", NO_FILES,
                 [](world::Session& s) {
                     glyphEdit(s);
                     // No program was there at the opening, so the one found at the save was never
                     // read and is asked about as well.
                     writeProgram("WORLDS\\F.COM", OTHERS_FONT);
                 },
                 "n", Program::UNTOUCHED, "Replace it?"},
        FontSave{"a file that is not a font program, and glyph edits",
                 [] { testing_support::writeFile("worlds/F.COM", std::string(100, 'x')); },
                 glyphEdit, "<Space>", Program::UNTOUCHED, "It is not a font program"},
        FontSave{"a file that is not a font program, and nothing to keep",
                 [] { testing_support::writeFile("worlds/F.COM", std::string(100, 'x')); },
                 NO_EDIT},
        FontSave{"a link out of the folder to a font program, glyph edits and Y",
                 [] {
                     writeProgram("OUTSIDE.COM", READ_FONT);
                     // The link leads out, so opening gives the standard font, and that is what
                     // gets edited. After Y a file takes the link's place, while OUTSIDE.COM keeps
                     // its font.
                     fs::create_symlink("../OUTSIDE.COM", "worlds/F.COM");
                 },
                 glyphEdit, "y", Program::WORKING_FONT, "Replace it?"},
        FontSave{"a font chosen in W from another folder",
                 [] { writeProgram("CHOSEN.COM", READ_FONT); },
                 [](world::Session& s) {
                     s.world.fontFileName = "CHOSEN.COM";
                     s.editor.workingFont = READ_FONT;
                     // Called after both the name and the font are set. The world lies in another
                     // folder than the chosen program, so the save has to put a copy beside it,
                     // without a question because nothing stands there.
                     world::followChosenFontFile(s);
                 },
                 "", Program::WORKING_FONT, "", "worlds/CHOSEN.COM"},
        FontSave{"a font chosen in W beside the world",
                 [] { writeProgram("CHOSEN.COM", READ_FONT); },
                 [](world::Session& s) {
                     s.world.fontFileName = "CHOSEN.COM";
                     s.editor.workingFont = READ_FONT;
                     // Here the world is in the current folder, so the chosen program already lies
                     // beside it and needs no writing.
                     world::followChosenFontFile(s);
                 },
                 "", Program::UNTOUCHED, "", "CHOSEN.COM", "W.ZZT"},
        FontSave{"glyph edits of a world that names no font file", NO_FILES,
                 [](world::Session& s) {
                     // Without a name there is nowhere to write. The save can only say so, the
                     // space answers the message, and the changes remain unsaved.
                     s.world.fontFileName.clear();
                     glyphEdit(s);
                 },
                 "<Space>", Program::NONE, "The font has changes: Alt+C then S saves them;"},
        FontSave{"a world that names no font file, and nothing to keep", NO_FILES,
                 [](world::Session& s) { s.world.fontFileName.clear(); }, "", Program::NONE}),
    [](const ::testing::TestParamInfo<FontSave>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
