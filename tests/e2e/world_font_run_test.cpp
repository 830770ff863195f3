// Whole-program runs on a world's font: its font program is written only when there is a font
// to keep, and font changes that a save cannot keep are told, kept in the recovery copy and
// recovered with the world.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "font/glyphs/font_file.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// A world of one board that names the font file (none when empty).
std::string worldNaming(const std::string& fontFile) {
    BoardSpec title;
    title.title = "Title";
    WorldSpec world;
    world.name = "TOWN";
    world.fontField = fontFile;
    return worldFile(world, {boardRecord(title)});
}

font::Font someonesFont() {
    font::Font f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 13 + 5);
    return f;
}

std::string standardFont() {
    return readFile(QUILLAN_SOURCE_DIR "/assets/STANDARD.CHR");
}

// Alt+C, Space toggles the top left pixel of character 0, Esc leaves the font editor.
const std::string GLYPH_EDIT = "<Alt+C><Space><Esc>";

class WorldFontRun : public ::testing::Test {
protected:
    std::vector<std::string> environment() const {
        const std::string here = fs::current_path().string();
        return {"TMPDIR=" + here + "/store", "XDG_STATE_HOME=" + here + "/state"};
    }

    ProgramResult run(const std::string& keys, const std::string& commandLine,
                      const std::vector<std::string>& options = {}) const {
        writeFile("keys.txt", keys);
        fs::create_directories("store");
        std::vector<std::string> arguments{"--headless", "--keys", "keys.txt", "--dump",
                                           "screen.bin"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(commandLine);
        return runQuillan(arguments, environment());
    }

    // The files of the state folder that end in `extension`.
    std::vector<fs::path> kept(const std::string& extension) const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it("state/quillan", ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name[0] != '.' && it->path().extension() == extension) files.push_back(it->path());
        }
        return files;
    }

    // Runs the keys and kills the editor, as a crash would, once the recovery copy is kept with
    // a font program beside it (the font is written first); false when they never came.
    bool runAndKillOnceTheFontIsKept(const std::string& keys, const std::string& commandLine) {
        writeFile("keys.txt", keys + "<Wait:5000><Wait:1000000000>");
        fs::create_directories("store");
        const std::vector<std::string> env = environment();
        const pid_t pid = fork();
        if (pid == 0) {
            for (const std::string& entry : env) putenv(strdup(entry.c_str()));
            execl(QUILLAN_BINARY, QUILLAN_BINARY, "--headless", "--keys", "keys.txt",
                  commandLine.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((kept(".COM").empty() || kept(".ZZT").empty()) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return !kept(".COM").empty() && !kept(".ZZT").empty();
    }

    TempDir dir;
};

// The world: it names a font program that is not beside it. Saving it neither creates
// one holding the standard font nor touches the one elsewhere.
TEST_F(WorldFontRun, AFontNamedButElsewhereIsNotCreatedBesideTheWorld) {
    fs::create_directories("worlds");
    writeFile("worlds/TOWN.ZZT", worldNaming("FONT.COM"));
    ASSERT_TRUE(font::writeFontFile("FONT.COM", someonesFont()));
    const std::string elsewhere = readFile("FONT.COM");

    const ProgramResult result = run("<Up><Space>S<Enter>qy", "&WORLDS\\TOWN.ZZT");

    EXPECT_EQ(result.status, 0) << "nothing was asked or said: " << result.output;
    EXPECT_FALSE(fs::exists("worlds/FONT.COM"));
    EXPECT_EQ(readFile("FONT.COM"), elsewhere);
    EXPECT_NE(readFile("worlds/TOWN.ZZT"), worldNaming("FONT.COM")) << "the world was saved";
}

// Glyph edits of a world with a font program beside it are saved there by S, without a word.
TEST_F(WorldFontRun, GlyphEditsAreSavedToTheWorldsOwnFontProgram) {
    writeFile("TOWN.ZZT", worldNaming("FONT.COM"));
    ASSERT_TRUE(font::writeFontFile("FONT.COM", someonesFont()));

    const ProgramResult result =
        run(GLYPH_EDIT + "S<Enter>qy", "&TOWN.ZZT", {"--dump-font", "shown.bin"});

    EXPECT_EQ(result.status, 0) << result.output;
    const std::optional<font::Font> saved = font::readFontFile("FONT.COM");
    ASSERT_TRUE(saved);
    EXPECT_NE(*saved, someonesFont());
    EXPECT_EQ(std::string(saved->begin(), saved->end()), readFile("shown.bin"));
}

// Glyph edits of a world that names no font file: S saves the world and says how to keep the
// font; until then they are unsaved, kept beside the recovery copy and recovered with it.
TEST_F(WorldFontRun, GlyphEditsASaveCannotKeepAreToldAndRecovered) {
    writeFile("TOWN.ZZT", worldNaming(""));
    run(GLYPH_EDIT + "S<Enter>", "&TOWN.ZZT");
    EXPECT_NE(
        dumpText(readFile("screen.bin")).find("The font has changes: Alt+C then S saves them;"),
        std::string::npos)
        << dumpText(readFile("screen.bin"));
    EXPECT_NE(dumpText(readFile("screen.bin")).find("W names the font file."), std::string::npos);
    const std::string saved = readFile("TOWN.ZZT");

    ASSERT_TRUE(runAndKillOnceTheFontIsKept(GLYPH_EDIT + "S<Enter>~", "&TOWN.ZZT"))
        << "the edited font was kept beside the recovery copy";
    EXPECT_EQ(readFile("TOWN.ZZT"), saved) << "only S wrote the world";
    EXPECT_FALSE(fs::exists("FONT.COM")) << "no font program was made for the user";

    const ProgramResult recovered = run("yqy", "&TOWN.ZZT", {"--dump-font", "recovered.bin"});
    EXPECT_EQ(recovered.status, 0) << recovered.output;
    const std::string font = readFile("recovered.bin");
    ASSERT_EQ(font.size(), 3584u);
    EXPECT_EQ(static_cast<uint8_t>(font[0]), static_cast<uint8_t>(standardFont()[0]) ^ 0x80)
        << "the glyph edit came back";
    EXPECT_EQ(font.substr(1), standardFont().substr(1));
}

// Glyph edits alone, with no change to a board, are changes to recover.
TEST_F(WorldFontRun, GlyphEditsAloneAreKeptForRecovery) {
    writeFile("TOWN.ZZT", worldNaming(""));
    ASSERT_TRUE(runAndKillOnceTheFontIsKept(GLYPH_EDIT, "&TOWN.ZZT"));
    EXPECT_EQ(kept(".ZZT").size(), 1u) << "the world's copy beside the font";
    EXPECT_EQ(readFile("TOWN.ZZT"), worldNaming(""));
}

}  // namespace
