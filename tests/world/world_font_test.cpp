#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "font/glyphs/font_file.h"
#include "font/glyphs/font_fixtures.h"
#include "support/headless_fixture.h"
#include "world/world_reader.h"

namespace {

namespace fs = std::filesystem;
using font_fixtures::patternFont;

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

const font::Font WORLD_FONT = patternFont(1);
const font::Font STANDARD_FONT = patternFont(2);
const font::Font WORKING_FONT = patternFont(3);

// Font programs in the world's folder and outside it, in the folder above.
void writeFonts() {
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
    s->editor.workingFont = WORKING_FONT;
    auto m = testing_support::machineWithKeys("");

    world::applyWorldFont(m, *s);

    switch (GetParam().outcome) {
        case Outcome::WORLD_FONT: EXPECT_EQ(s->editor.workingFont, WORLD_FONT); break;
        case Outcome::STANDARD_FONT: EXPECT_EQ(s->editor.workingFont, STANDARD_FONT); break;
        case Outcome::UNCHANGED: EXPECT_EQ(s->editor.workingFont, WORKING_FONT); break;
    }
}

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

}  // namespace
