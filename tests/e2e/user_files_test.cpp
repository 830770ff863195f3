// Whole-program runs on the files around a world that are not the editor's to take: a user's
// dot-files beside it, links where the editor writes files of its own, and a file-size limit.
// Every file that must survive is compared byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "font/glyphs/font_file.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// A world of one board, the name in its header and in the board's title.
std::string smallWorld(const std::string& name) {
    BoardSpec title;
    title.title = name + " title";
    WorldSpec world;
    world.name = name;
    return worldFile(world, {boardRecord(title)});
}

// A world of one board that names the font file.
std::string worldNaming(const std::string& fontFile) {
    WorldSpec world;
    world.name = "FONTED";
    world.fontField = fontFile;
    return worldFile(world, {boardRecord(BoardSpec{})});
}

// A world of two boards cut short inside its second: it opens only in part.
std::string cutWorld() {
    BoardSpec first;
    first.title = "First";
    BoardSpec second;
    second.title = "Second";
    WorldSpec world;
    world.name = "CUT";
    const std::string whole = worldFile(world, {boardRecord(first), boardRecord(second)});
    return whole.substr(0, whole.size() - 20);
}

// S with the name typed in place of the world's own.
std::string saveAs(const std::string& name) {
    return "S<End>" + repeated("<Backspace>", 30) + name + "<Enter>";
}

// Ten boards whose player carries a program of 1000 bytes: a world of some 11 KB whose boards
// are each far smaller.
std::string largeWorld() {
    std::vector<std::string> boards;
    for (int i = 0; i < 10; ++i) {
        BoardSpec board;
        board.title = "Board " + std::to_string(i);
        board.stats = {statRecord(30, 13, std::string(1000, 'x'))};
        boards.push_back(boardRecord(board));
    }
    WorldSpec world;
    world.name = "LARGE";
    return worldFile(world, boards);
}

// The temporary files of writes left in a folder.
std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> left;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(".quillan-") != std::string::npos)
            left.push_back(it->path().filename().string());
    return left;
}

// A process id that belonged to a process which has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Files of someone else's, elsewhere, that links beside the world lead to.
struct Victims {
    Victims() {
        fs::create_directories("victim");
        writeFile("victim/IMPORTANT.ZZT", smallWorld("IMPORTANT"));
        writeFile("victim/NOTES.TXT", "Notes that must stay.\r\n");
        writeFile("victim/BOARD.BRD", "a board of someone's");
        font::Font pattern{};
        for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7);
        EXPECT_TRUE(font::writeFontFile("victim/FONT.COM", pattern));
        font = readFile("victim/FONT.COM");
    }
    // Every file is as it was.
    void expectWhole() const {
        EXPECT_EQ(readFile("victim/IMPORTANT.ZZT"), smallWorld("IMPORTANT"));
        EXPECT_EQ(readFile("victim/NOTES.TXT"), "Notes that must stay.\r\n");
        EXPECT_EQ(readFile("victim/BOARD.BRD"), "a board of someone's");
        EXPECT_EQ(readFile("victim/FONT.COM"), font);
        EXPECT_EQ(std::distance(fs::directory_iterator("victim"), fs::directory_iterator()), 4);
    }
    std::string font;
};

// A symbolic link at the name, leading to the file.
void linkTo(const std::string& target, const std::string& name) {
    fs::create_symlink(fs::absolute(target), name);
}

bool isPlainFile(const std::string& name) {
    return fs::is_regular_file(fs::symlink_status(name));
}

class UserFiles : public ::testing::Test {
protected:
    // The board store and the state folder inside the test's folder.
    std::vector<std::string> environment() const {
        const std::string here = fs::current_path().string();
        return {"TMPDIR=" + here + "/store", "XDG_STATE_HOME=" + here + "/state"};
    }

    ProgramResult run(const std::string& keys, const std::string& commandLine) const {
        writeFile("keys.txt", keys);
        fs::create_directories("store");
        return runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", commandLine},
                          environment());
    }

    // The same with files limited to `bytes` (ulimit -f).
    ProgramResult runLimited(const std::string& keys, const std::string& commandLine,
                             uint64_t bytes) const {
        writeFile("keys.txt", keys);
        fs::create_directories("store");
        return runCommandWithFileSizeLimit({QUILLAN_BINARY, "--headless", "--keys", "keys.txt",
                                            "--dump", "screen.bin", commandLine},
                                           environment(), bytes);
    }

    TempDir dir;
};

// Start-up clears away only what an editor that is no longer running left: a user's copies
// that look like temporary files stay, however old, in the current folder and the world's.
TEST_F(UserFiles, StartUpRemovesOnlyTheTemporaryFilesOfEndedEditors) {
    fs::create_directories("worlds");
    writeFile("TOWN.ZZT", smallWorld("TOWN"));
    writeFile("worlds/CAVE.ZZT", smallWorld("CAVE"));
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getpid());  // this test: another editor at work
    const std::vector<std::string> kept = {
        ".TOWN.ZZT.backup",        ".OTHER.ZZT.v2copy",
        ".TOWN.ZZT.a1B2c3",        "worlds/.CAVE.ZZT.backup",
        "worlds/.CAVE.ZZT.Qw3Er4", ".TOWN.ZZT.quillan-" + running + "-a1B2c3",
    };
    const std::vector<std::string> removed = {
        ".TOWN.ZZT.quillan-" + ended + "-a1B2c3",
        "worlds/.CAVE.ZZT.quillan-" + ended + "-x9Y8z7",
    };
    for (const std::string& file : kept) {
        writeFile(file, "the user's copy of " + file);
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    for (const std::string& file : removed) writeFile(file, "half a save");

    const ProgramResult result = run("qy", "&WORLDS\\CAVE.ZZT");

    EXPECT_EQ(result.status, 0) << result.output;
    for (const std::string& file : kept)
        EXPECT_EQ(readFile(file), "the user's copy of " + file) << file;
    for (const std::string& file : removed) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(readFile("TOWN.ZZT"), smallWorld("TOWN"));
    EXPECT_EQ(readFile("worlds/CAVE.ZZT"), smallWorld("CAVE"));
}

// The files the editor owns are written at their names: a link found there is replaced, and
// the file it leads to is never touched.
TEST_F(UserFiles, TheEditorsOwnFilesReplaceALinkAtTheirNameAndNeverWriteThroughIt) {
    const Victims victims;
    writeFile("TOWN.ZZT", smallWorld("TOWN"));
    // (The recovery copy is named after the editor's process id, which cannot be known before
    // it runs: tests/world/recovery_copy_test.cpp puts a link at its name.)
    linkTo("victim/NOTES.TXT", "HELP.TXT");
    linkTo("victim/BOARD.BRD", "EXPORT.BRD");

    // A change kept in the recovery copy, the help printed, the board exported (a file this
    // run did not write is asked about first).
    ProgramResult result = run("<Up><Space><Wait:4000>HP<Esc>T<Down><Enter><Enter>y", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    victims.expectWhole();
    EXPECT_TRUE(isPlainFile("HELP.TXT"));
    EXPECT_TRUE(isPlainFile("EXPORT.BRD"));

    // The hand-off of a test run.
    linkTo("victim/IMPORTANT.ZZT", "~$TEST$~.ZZT");
    linkTo("victim/FONT.COM", "~$TEST$~.COM");
    linkTo("victim/NOTES.TXT", "~$TEST$~.KLP");
    result = run("<Alt+T>", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 4) << result.output;
    victims.expectWhole();
    for (const char* file : {"~$TEST$~.ZZT", "~$TEST$~.COM", "~$TEST$~.KLP"})
        EXPECT_TRUE(isPlainFile(file)) << file;

    // The font program the world names, saved with glyph edits: a file the run never read
    // (the link leads out of the world's folder), so it is asked about first.
    writeFile("FONTED.ZZT", worldNaming("FONT.COM"));
    linkTo("victim/FONT.COM", "FONT.COM");
    result = run("<Alt+C><Space><Esc>S<Enter>y", "&FONTED.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    victims.expectWhole();
    EXPECT_TRUE(isPlainFile("FONT.COM"));
    EXPECT_NE(readFile("FONT.COM"), victims.font) << "the edited font was saved there";
}

// The world itself keeps the rule of editors: a world opened through a link is saved to the
// world the link leads to, and the link stays.
TEST_F(UserFiles, AWorldOpenedThroughALinkIsSavedWhereTheLinkLeads) {
    fs::create_directories("worlds");
    writeFile("worlds/TOWN.ZZT", smallWorld("TOWN"));
    linkTo("worlds/TOWN.ZZT", "LINK.ZZT");
    const ProgramResult result = run("<Up><Space>S<Enter>qy", "&LINK.ZZT");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(fs::is_symlink("LINK.ZZT"));
    EXPECT_NE(readFile("worlds/TOWN.ZZT"), smallWorld("TOWN")) << "the edit was saved there";
    EXPECT_EQ(readFile("LINK.ZZT"), readFile("worlds/TOWN.ZZT"));
}

// A file-size limit below the world's size is a full disk to the editor: S says the save
// failed and the editor goes on; the recovery copy fails without a word and is tried again.
// The world is whole and no temporary file is left either way.
TEST_F(UserFiles, AFileSizeLimitFailsTheSaveAndTheRecoveryCopyAsAFullDiskDoes) {
    const std::string world = largeWorld();
    constexpr uint64_t LIMIT = 6000;
    ASSERT_GT(world.size(), LIMIT);
    writeFile("TOWN.ZZT", world);

    ProgramResult result = runLimited("<Up><Space>S<Enter>", "&TOWN.ZZT", LIMIT);
    EXPECT_EQ(result.status, 3) << "not ended by the limit's signal: " << result.output;
    EXPECT_NE(dumpText(readFile("screen.bin")).find("Could not save TOWN.ZZT:"), std::string::npos)
        << dumpText(readFile("screen.bin"));

    result = runLimited("<Up><Space>S<Enter>~<Right><Space>qy", "&TOWN.ZZT", LIMIT);
    EXPECT_EQ(result.status, 0) << "the editor went on after the message: " << result.output;
    EXPECT_EQ(readFile("TOWN.ZZT"), world);
    EXPECT_TRUE(temporariesIn(".").empty());

    // Changes wait for the recovery copy, which cannot be written, three times over.
    result = runLimited(
        "<Up><Space><Wait:3500><Right><Space><Wait:3500><Right><Space><Wait:3500>"
        "<Right>qy",
        "&TOWN.ZZT", LIMIT);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(dumpText(readFile("screen.bin")).find("Could not"), std::string::npos)
        << "no message box";
    EXPECT_EQ(readFile("TOWN.ZZT"), world);
    EXPECT_TRUE(temporariesIn("state/quillan").empty());
    EXPECT_TRUE(temporariesIn(".").empty());
}

// A world that came from no file of its own takes the first UNTITLED name at which nothing
// stands and says so; S and Enter then write that name and nothing else.
TEST_F(UserFiles, AWorldFromNoFileNeverTakesTheNameOfOneThatExists) {
    const struct {
        const char* what;
        std::string file;  // the file named on the command line; empty: none
        std::string bytes;
        const char* told;  // what the start-up message says; empty: no message
    } cases[] = {
        {"a cut file that is itself UNTITLED.ZZT", "UNTITLED.ZZT", cutWorld(),
         "It is open as UNTITLE2.ZZT"},
        {"a cut file beside UNTITLED.ZZT", "T.ZZT", cutWorld(), "It is open as UNTITLE2.ZZT"},
        {"a refused file beside UNTITLED.ZZT", "T.ZZT", "Notes, not a world.\r\n",
         "A new world is open as UNTITLE2.ZZT"},
        {"a new world beside UNTITLED.ZZT", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir here;
        const std::string untitled = smallWorld("SOMEONES");
        writeFile("UNTITLED.ZZT", untitled);
        if (!c.file.empty()) writeFile(c.file, c.bytes);

        if (*c.told) {
            run("", "&" + c.file);
            EXPECT_NE(dumpText(readFile("screen.bin")).find(c.told), std::string::npos)
                << dumpText(readFile("screen.bin"));
        }
        const ProgramResult result = run(std::string(*c.told ? "~" : "") + "S<Enter>qy",
                                         c.file.empty() ? "&" : "&" + c.file);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_TRUE(fs::exists("UNTITLE2.ZZT")) << "S and Enter saved the world there";
        EXPECT_EQ(readFile("UNTITLED.ZZT"), c.file == "UNTITLED.ZZT" ? c.bytes : untitled);
        if (c.file == "T.ZZT") {
            EXPECT_EQ(readFile("T.ZZT"), c.bytes);
        }
    }
}

// S onto a file that is neither the one the world came from nor the one it was last saved to
// asks first: N goes back to the name, Y replaces; the world's own files are not asked about.
TEST_F(UserFiles, SaveAsksBeforeReplacingAnotherFile) {
    writeFile("TOWN.ZZT", smallWorld("TOWN"));
    writeFile("OTHER.ZZT", smallWorld("OTHER"));

    run(saveAs("OTHER.ZZT"), "&TOWN.ZZT");
    EXPECT_NE(dumpText(readFile("screen.bin")).find("OTHER.ZZT exists. Replace it? (Y/N)"),
              std::string::npos)
        << dumpText(readFile("screen.bin"));

    run(saveAs("OTHER.ZZT") + "n", "&TOWN.ZZT");
    EXPECT_NE(dumpText(readFile("screen.bin")).find("Type filename:"), std::string::npos)
        << "back at the name";
    EXPECT_EQ(dumpText(readFile("screen.bin")).find("Replace it?"), std::string::npos);

    const ProgramResult refused = run(saveAs("OTHER.ZZT") + "n<Esc>qy", "&TOWN.ZZT");
    EXPECT_EQ(refused.status, 0) << refused.output;
    EXPECT_EQ(readFile("OTHER.ZZT"), smallWorld("OTHER"));
    EXPECT_EQ(readFile("TOWN.ZZT"), smallWorld("TOWN"));

    // Y replaces; then the world's own files, the one it came from and the one it was saved
    // to, are saved again without a question (each "q" below would otherwise answer one).
    const ProgramResult replaced =
        run(saveAs("OTHER.ZZT") + "y" + "S<Enter>" + saveAs("TOWN.ZZT") + "qy", "&TOWN.ZZT");
    EXPECT_EQ(replaced.status, 0) << replaced.output;
    EXPECT_NE(readFile("OTHER.ZZT").find("TOWN title"), std::string::npos) << "replaced";
}

}  // namespace
