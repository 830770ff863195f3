// Whole-program runs on world files: opening, saving, the board list, transport and options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/format/world_file.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;
using ::testing::Not;

// The board records of a world file, split by their size words alone.
std::vector<std::string> recordsOf(const std::string& file) {
    // recordsOf knows nothing about what a record holds, so it also splits worlds whose boards are
    // damaged inside, as long as their size words are right.
    std::vector<std::string> records;
    // Records start after 512 bytes of header, and each one starts where the one before it ended.
    size_t position = 512;
    // The word at offset 2 is the number of the last board, not the number of boards, hence <=: a
    // file holding boards 0 and 1 has 1 there and gives two records. The second condition ends the
    // walk when no whole size word is left.
    for (int i = 0; i <= wordAt(file, 2) && position + 2 <= file.size(); ++i) {
        // The size word does not count its own two bytes. They are added here and stay in the
        // record, so that the sizes of the records add up to positions in the file.
        const size_t length = static_cast<size_t>(wordAt(file, position)) + 2;
        records.push_back(file.substr(position, length));
        position += length;
    }
    return records;
}

// The dump's 25 rows, each followed by a line break.
std::string screenText(const std::string& dump) {
    std::string text;
    // dumpRow counts rows and columns from 1. The line break keeps a text from matching across two
    // rows, so a message is found only if it stands on one row.
    for (int row = 1; row <= 25; ++row) text += dumpRow(dump, row, 1, 80) + "\n";
    return text;
}

// A world of two boards; the starting board 1, "Cave", has a Solid wall at (5, 3).
std::string caveWorld() {
    BoardSpec title;
    title.title = "Title";
    BoardSpec cave;
    cave.title = "Cave";
    // Runs of count, element and colour fill the board row by row, 60 tiles to a row. 124 blanks
    // are two full rows and four tiles, so the wall is at column 5 of row 3. The counts must add
    // up to 60 * 25: 124 + 1 + 5 * 255 + 100 = 1500.
    cave.runs = {{124, 0, 0}, {1, 21, 0x0C}, {255, 0, 0}, {255, 0, 0},
                 {255, 0, 0}, {255, 0, 0},   {255, 0, 0}, {100, 0, 0}};
    WorldSpec world;
    world.name = "CAVES";
    world.startingBoard = 1;
    return worldFile(world, {boardRecord(title), boardRecord(cave)});
}

// Runs the editor on the command line; its board store must be gone again afterwards.
ProgramResult run(const std::string& keys, const std::string& commandLine) {
    const ProgramResult result = runHeadless(keys, {commandLine});
    // The path is relative, so the caller's TempDir must still be alive. is_empty throws if there
    // is no such folder, so this relies on runHeadless having made it.
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is discarded";
    return result;
}

// The file is written in lower case and asked for in upper case, so this also covers finding a
// name whatever its case.
TEST(WorldSession, OpensTheWorldOnTheCommandLineAtItsStartingBoard) {
    TempDir dir;
    writeFile("town.zzt", caveWorld());
    // With the & in front of the name no question comes before the editor, so the first key
    // already goes to the board. Status 3 is the end of a script that did not quit; scripts ending
    // in "qy" expect 0.
    const ProgramResult result = run("<Right>", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    // dumpCell takes the row first: the wall at (5, 3) is row 3, column 5. Character 219 is the
    // full block a Solid wall shows.
    EXPECT_EQ(dumpCell(readFile("screen.bin"), 3, 5).ch, 219);
}

TEST(WorldSession, TheLauncherOpensTheWorldWithoutTheGate) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    writeFile("keys.txt", "<Right>");
    // The launcher is looked for in the folder of the editor's own binary. The name is passed
    // without a &, and the script holds no Y, so a question before the editor would keep the wall
    // off the screen.
    const std::string launcher = (fs::path(QUILLAN_BINARY).parent_path() / "kelpo").string();
    const ProgramResult result = runCommand(
        {launcher, "--headless", "--keys", "keys.txt", "--dump", "screen.bin", "TOWN.ZZT"});
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_EQ(dumpCell(readFile("screen.bin"), 3, 5).ch, 219);
}

TEST(WorldSession, WithoutTheMarkerTheGateOpensTheWorldAfterY) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    // Y answers the question that comes when the name has no & in front. Here the case is the
    // other way round: an upper-case file, asked for in lower case.
    const ProgramResult result = run("Y<Right>", "town.zzt");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_EQ(dumpCell(readFile("screen.bin"), 3, 5).ch, 219);
}

TEST(WorldSession, SavesUnderTheTypedNameAndLoadsItBack) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    // Home and Right put the cursor on row 1, column 2, where Space plots a wall. The eight
    // Backspaces erase exactly "TOWN.ZZT", the name that Save offers, before the new one is typed;
    // "qy" quits and confirms.
    ProgramResult result =
        run("<Home><Right><Space>S<End>" + repeated("<Backspace>", 8) + "COPY.ZZT<Enter>qy",
            "&TOWN.ZZT");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string saved = readFile("COPY.ZZT");
    // An ASSERT, because substr below throws on a position past the end of a shorter string.
    ASSERT_GT(saved.size(), 512u);
    EXPECT_EQ(saved.substr(0, 2), "\xFF\xFF");
    // A length byte and then the text. The literal is in two pieces because C is also a
    // hexadecimal digit: "\x04COPY" would be read as the escape \x04C and then OPY.
    EXPECT_EQ(saved.substr(29, 5),
              "\x04"
              "COPY")
        << "the world name follows the file name";
    EXPECT_EQ(readFile("TOWN.ZZT"), caveWorld()) << "the original is untouched";

    // The marker alone names no world, so what the screen shows next can only have come through
    // the file list.
    result = run("L<Home><Enter>", "&");  // COPY.ZZT sorts first
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    // This wall is not in caveWorld, so it shows that the edit reached the file; the one at row 3
    // shows that the rest of the board survived the save.
    EXPECT_EQ(dumpCell(dump, 1, 2).ch, 219) << "the wall plotted before saving";
    EXPECT_EQ(dumpCell(dump, 3, 5).ch, 219);
}

TEST(WorldSession, AMissingWorldStartsNewUnderItsNameAndSaysSo) {
    TempDir dir;
    // The script is empty, so the run stops with the note still on the screen for the dump.
    ProgramResult result = run("", "&FRESH.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_THAT(screenText(dump), HasSubstr("FRESH.ZZT does not exist yet:"));
    EXPECT_THAT(screenText(dump), HasSubstr("it will be created when you save."));

    // The leading ~ is needed: without it the note would take the S, and the Enter would come with
    // no name prompt open.
    result = run("~S<Enter>qy", "&FRESH.ZZT");  // any key closes the note
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string saved = readFile("FRESH.ZZT");
    ASSERT_GT(saved.size(), 512u);
    // The word holds the number of the last board, so 0 stands for a world with board 0 alone.
    EXPECT_EQ(wordAt(saved, 2), 0) << "one board";
}

TEST(WorldSession, EndAndEnterInTheBoardListAddABoard) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    // End goes to the last line of the list, "(Add board)", and Enter there adds the board. The
    // second B opens the list again, so that the dump shows the new entry. The world had boards 0
    // and 1, which makes the new one 2.
    const ProgramResult result = run("B<End><Enter>B", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpRow(dump, 13, 10, 11), "  2 Board 2") << "the new board is current";
    EXPECT_EQ(dumpRow(dump, 14, 10, 15), "    (Add board)");
}

TEST(WorldSession, AnExportedBoardImportsBackByteForByte) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    // Down moves from import to export in the transport menu; the second Enter takes the offered
    // name, EXPORT.BRD.
    ProgramResult result = run("T<Down><Enter><Enter>qy", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string exported = readFile("EXPORT.BRD");
    ASSERT_FALSE(exported.empty());
    // An exported board starts like a record in a world file: the size word, then the title with
    // its length byte. The literal is split because C would extend the hexadecimal escape.
    EXPECT_EQ(exported.substr(2, 5),
              "\x04"
              "Cave");

    // The run starts from a new world, so the cave can come only from the file: the first T
    // imports it, the second exports it again. Ten Backspaces erase the ten characters of
    // EXPORT.BRD, so the second export cannot overwrite the file it is compared with.
    result = run(
        "T<Enter><Enter>T<Down><Enter><End>" + repeated("<Backspace>", 10) + "AGAIN.BRD<Enter>qy",
        "&");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(readFile("AGAIN.BRD"), exported);
}

TEST(WorldSession, OptionsChangedInTheDialogAreInTheConfigurationFile) {
    TempDir dir;
    // Enter switches the first option, Esc closes the dialog and "qy" quits. The file is read only
    // after the program has ended.
    const ProgramResult result = run("O<Enter><Esc>qy", "&");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string config = readFile("KELPO.CFG");
    ASSERT_EQ(config.size(), 16u);
    EXPECT_EQ(config[0], 0) << "world name is filename turned off";
    // The option next to it keeps its value, so Enter changed one setting and not its neighbour.
    EXPECT_EQ(config[1], 1);
}

// The cave world as this program writes it, saved as TOWN.ZZT with the world name following
// the file name: S and Enter on it, loaded whole, write the same bytes again. Board 0 holds an
// object with a long program, so that its record does not fit a nearly full disk.
std::string savedTown() {
    BoardSpec title;
    title.title = "Title";
    std::string program;
    // 60 lines of 32 characters make 1920 bytes, well past the 512 that the full-disk trap allows
    // for a file.
    for (int i = 0; i < 60; ++i) program += "The town sleeps under the snow.\r";
    title.stats = {statRecord(30, 13), statRecord(10, 5, program)};
    WorldSpec world;
    world.startingBoard = 1;
    // The cave's record is taken over as it is and becomes board 1, so this world too starts on
    // the board with the wall.
    writeFile("TOWN.ZZT", worldFile(world, {boardRecord(title), recordsOf(caveWorld())[1]}));
    // A machine inside the test process, without keys: opening and saving must both finish without
    // asking anything.
    auto m = machineWithKeys("");
    const auto s = std::make_unique<world::Session>();
    EXPECT_TRUE(world::openWorldFile(m, *s, "TOWN.ZZT").loaded);
    // Saving once here brings the file into the form the program itself writes. Without that, a
    // later save could change bytes of a good world and the comparison in the traps would fail for
    // no loss at all.
    EXPECT_TRUE(world::saveWorld(m, *s, "TOWN.ZZT"));
    return readFile("TOWN.ZZT");
}

// What the damaged file is to the reader.
enum class Reading { WHOLE, DAMAGED_BOARD_KEPT, IN_PART, REFUSED };

// One way to spoil the file or its surroundings, with the reading it must give. The damage is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct Trap {
    const char* name;
    std::string (*damage)(const std::string& town);
    Reading reading;
    std::vector<std::string> environment;  // beside TMPDIR=./store
    bool fullDisk = false;                 // files cannot grow past 512 bytes
};

// The order of the tests matters: a file that is not whole counts as IN_PART even if it also has
// damaged boards, and the damaged list is looked at only when everything was read.
Reading readingOf(const std::string& bytes) {
    const auto parsed = world::parseWorldFile(bytes, "TOWN.ZZT");
    if (!parsed) return Reading::REFUSED;
    if (!parsed->isWhole()) return Reading::IN_PART;
    return parsed->damaged.empty() ? Reading::WHOLE : Reading::DAMAGED_BOARD_KEPT;
}

std::string everyBoardDamaged(const std::string& town) {
    std::string bytes = town;
    // The records are split from the undamaged town and only the copy is changed, so the walk does
    // not depend on bytes that are already spoiled.
    const std::vector<std::string> records = recordsOf(town);
    size_t position = 512;
    for (const std::string& record : records) {
        // The first run is 53 bytes into a record and each run takes three, so offset 68 is the
        // count of the sixth run.
        bytes[position + 53 + 5 * 3] = static_cast<char>(224);  // as changedTileRun
        position += record.size();
    }
    return bytes;
}

// GoogleTest finds this by the type's namespace when it prints a parameter; without it a failing
// trap would be shown as raw bytes.
void PrintTo(const Trap& trap, std::ostream* out) {
    *out << trap.name;
}

std::string changedTileRun(const std::string& town) {
    std::string bytes = town;
    // Board 0's last tile run ends the layers one tile short: the settings and the stat
    // count are then read from the wrong bytes.
    bytes[512 + 53 + 5 * 3] = static_cast<char>(224);
    // Five full runs cover 5 * 255 = 1275 of the 1500 tiles and leave 225 for the sixth. With 224
    // the file keeps its length and its size words, so the other board can still be found.
    return bytes;
}

// The two good worlds at the end spoil the surroundings instead of the file: their reading is
// WHOLE, yet the program cannot use its temporary folder or finish a save.
const Trap TRAPS[] = {
    {"a changed byte in a tile run", changedTileRun, Reading::DAMAGED_BOARD_KEPT, {}},
    {"every board damaged", everyBoardDamaged, Reading::REFUSED, {}},
    {"cut short by one byte",
     [](const std::string& town) { return town.substr(0, town.size() - 1); },
     Reading::IN_PART,
     {}},
    {"a lying board count",
     [](const std::string& town) {
         // Byte 2 is the low byte of the last board's number, which is 1 in this town.
         std::string bytes = town;
         bytes[2] = 0;  // one board counted, two held
         return bytes;
     },
     Reading::IN_PART,
     {}},
    {"a text file", [](const std::string&) { return std::string(600, 'x'); }, Reading::REFUSED, {}},
    {"a good world without TMPDIR",
     [](const std::string& town) { return town; },
     Reading::WHOLE,
     {"TMPDIR=/nonexistent/quillan"}},
    {"a good world on a full disk",
     [](const std::string& town) { return town; },
     Reading::WHOLE,
     {},
     true},
};

class WorldTrap : public ::testing::TestWithParam<Trap> {};

// Whatever happened at start-up, S and Enter never replace the file with less than it held.
TEST_P(WorldTrap, SAndEnterLeaveTheFileAsItWas) {
    // Must come before savedTown, which writes its TOWN.ZZT into the current directory.
    TempDir dir;
    const std::string original = GetParam().damage(savedTown());
    // Checks the trap itself: if the damage no longer gave the expected reading, the test would
    // pass without trying the case it is named after.
    ASSERT_EQ(readingOf(original), GetParam().reading) << "the trap is what it claims to be";
    writeFile("TOWN.ZZT", original);
    // The traps bring different numbers of messages, so there are spare ~ keys before S and after
    // Enter. A message left open would swallow the S or the quit.
    writeFile("keys.txt", "~~~S<Enter>~~qy");  // "~" closes a message, or redraws the board
    // This test calls runCommand directly and not through run, so it makes the store folder and
    // sets TMPDIR itself.
    fs::create_directories("store");
    std::vector<std::string> environment = {"TMPDIR=" + (fs::current_path() / "store").string()};
    // A trap's own entries come after the default, so the trap with another TMPDIR needs the later
    // of the two to count.
    environment.insert(environment.end(), GetParam().environment.begin(),
                       GetParam().environment.end());
    std::vector<std::string> argv = {QUILLAN_BINARY, "--headless", "--keys", "keys.txt",
                                     "&TOWN.ZZT"};
    // The shell takes the program as $0 and its arguments as $@, then becomes the program through
    // exec. The limit and the ignored XFSZ signal are both inherited: a write past the limit then
    // fails with an error the program can handle, where the signal would have killed it.
    if (GetParam().fullDisk)
        argv.insert(argv.begin(), {"sh", "-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" \"$@\""});
    const ProgramResult result = runCommand(argv, environment);
    // An unchanged file proves nothing if the program stopped before S, so the ordinary exit is
    // checked first.
    EXPECT_EQ(result.status, 0) << "S, Enter and the quit were reached: " << result.output;
    EXPECT_EQ(readFile("TOWN.ZZT"), original) << "the file is byte for byte as it was";
    const Reading reading = GetParam().reading;
    // A world that was not read whole is saved under another name. The new file shows that the
    // save really took place and just left TOWN.ZZT alone.
    if ((reading == Reading::REFUSED || reading == Reading::IN_PART) && !GetParam().fullDisk) {
        EXPECT_TRUE(fs::exists("UNTITLED.ZZT")) << "S and Enter saved the world as UNTITLED.ZZT";
    }
}

INSTANTIATE_TEST_SUITE_P(Traps, WorldTrap, ::testing::ValuesIn(TRAPS), [](const auto& info) {
    // Test names may hold only letters, digits and underscores and must differ from each other: "a
    // text file" becomes a_text_file. isalnum needs the cast, as a negative char is outside its
    // range.
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(WorldSession, ARefusedWorldOpensUntitledAndSaysWhy) {
    TempDir dir;
    // 21 bytes, far less than the 512 of the header.
    writeFile("TOWN.ZZT", "Notes for the town.\r\n");
    const ProgramResult result = run("", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string screen = screenText(readFile("screen.bin"));
    EXPECT_THAT(screen, HasSubstr("Could not open TOWN.ZZT:"));
    EXPECT_THAT(screen, HasSubstr("It is not a world file"));
    // The message must replace the waiting notice and not be drawn beside it.
    EXPECT_THAT(screen, Not(HasSubstr("Please wait")));

    // The ~ closes the message; S and Enter then take the offered name, which must not be the name
    // of the refused file.
    run("~S<Enter>qy", "&TOWN.ZZT");
    EXPECT_TRUE(fs::exists("UNTITLED.ZZT")) << "the new world is UNTITLED";
    EXPECT_EQ(readFile("TOWN.ZZT"), "Notes for the town.\r\n");
}

// Board 1 of three is damaged: the world opens whole under its name, B refuses the damaged
// board and stays where it was, and saving writes the damaged record back as it was.
TEST(WorldSession, ADamagedBoardStaysClosedAndIsSavedBackUnchanged) {
    TempDir dir;
    BoardSpec broken;
    broken.title = "Broken";
    // The damage is inside the record and its size word is still right, so board 2 behind it can
    // be found.
    broken.stats = {statRecord(30, 13), statRecord(3, 3, "#end\r", 900)};
    const std::vector<std::string> cave = recordsOf(caveWorld());
    WorldSpec world;
    world.startingBoard = 2;
    // The cave moves to number 2 and the broken board sits between two good ones, so one Up from
    // the open board reaches it.
    writeFile("TOWN.ZZT", worldFile(world, {cave[0], boardRecord(broken), cave[1]}));

    // No keys, so the dump shows the message about the damaged board that comes with opening.
    ProgramResult result = run("", "&TOWN.ZZT");
    EXPECT_THAT(screenText(readFile("screen.bin")), HasSubstr("TOWN.ZZT has a damaged board."));
    // The ~ closes that message. B opens the list on board 2, Up goes to board 1 and Enter tries
    // to open it; the script stops there to show the refusal.
    result = run("~B<Up><Enter>", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_THAT(screenText(readFile("screen.bin")), HasSubstr("Board 1, \"Broken\", is damaged:"));
    // One more ~ closes the refusal, so that the board under it can be seen.
    result = run("~B<Up><Enter>~", "&TOWN.ZZT");
    EXPECT_EQ(dumpCell(readFile("screen.bin"), 3, 5).ch, 219) << "the cave stayed open";

    // The same steps and then a save: neither the failed opening nor the save may change the
    // damaged record.
    result = run("~B<Up><Enter>~S<Enter>qy", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string saved = readFile("TOWN.ZZT");
    const std::vector<std::string> records = recordsOf(saved);
    // An ASSERT, because the lines below index the records.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], boardRecord(broken)) << "byte for byte";
    EXPECT_EQ(records[0], cave[0]);
}

}  // namespace
