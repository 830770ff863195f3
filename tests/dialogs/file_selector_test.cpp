/*
 * Runs the file selector against real files in a temporary folder and checks what it returns and
 * what it draws. A test makes the folder first, then writes files by relative name, builds a
 * machine from a script of keys and calls the selector, which takes its keys from that script. The
 * list is still on the visible page after the selector returns, so its rows are read back then.
 * Some of the last tests call the listing directly, without a machine.
 */
#include "dialogs/file_selector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "font/font_programs.h"
#include "platform/dos_files.h"
#include "program_editor/object_library.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "world/file_kinds.h"

namespace {

using dialogs::selectFile;
using platform::VISIBLE_PAGE;
using testing_support::machineWithKeys;
using testing_support::rowText;
using testing_support::TempDir;
using testing_support::writeFile;

using dialogs::FileKind;
using world::BOARD_FILES;
using world::WORLD_FILES;

// The kinds of file the editor lists, and two of this test's own.
const FileKind TEXT_FILES{"*.TXT"};
// Same pattern as the worlds but a separate kind: it shows that the description rule belongs to
// the kind, not to the extension.
const FileKind UNDESCRIBED_WORLDS{"*.ZZT"};

const std::string NO_DESCRIPTION(30, ' ');
const std::string PAST_END(26, '\x1A');  // a length byte read past the end says 26

std::string padded(std::string text, size_t length) {
    text.resize(std::max(text.size(), length), ' ');
    return text;
}

// A world header whose name field declares `length` characters of `name`.
std::string worldFile(const std::string& name, size_t length) {
    std::string bytes(512, '\0');
    bytes[0] = bytes[1] = '\xFF';
    // The length byte sits at offset 29 and the characters start at 30; replacing as many bytes as
    // the name has keeps the file at 512 bytes.
    bytes[29] = static_cast<char>(length);
    bytes.replace(30, name.size(), name);
    return bytes;
}
std::string worldFile(const std::string& name) {
    return worldFile(name, name.size());
}

// An exported board: its size word, then the title's length byte and characters.
std::string boardFile(const std::string& title, size_t length) {
    // The count of 2 is needed because the second byte is zero: without it the string would end
    // after the first. The word reads 0x0040, low byte first, which is the 64 bytes the file is
    // filled up to below.
    std::string bytes("\x40\x00", 2);
    bytes += static_cast<char>(length);
    bytes += title;
    bytes.resize(64, '\0');
    return bytes;
}

// Columns 10..52 of a list row: the name, a blank and the description.
std::string listRow(const platform::Machine& m, int row) {
    return rowText(m, VISIBLE_PAGE, row, 10, 43);
}
std::string entryRow(const std::string& name, const std::string& description) {
    return padded(name, 12) + " " + padded(description, 30);
}
const std::string EMPTY_ROW(43, ' ');

TEST(FileSelector, ListsWorldsByPaddedNameWithTheirWorldNames) {
    TempDir dir;
    writeFile("B.ZZT", worldFile("Beta"));
    writeFile("A.ZZT", worldFile("Alpha"));
    writeFile("AB.ZZT", worldFile("Alpha and beta"));
    auto m = machineWithKeys("<Esc>");
    EXPECT_EQ(selectFile(m, WORLD_FILES), "");

    for (int row = 6; row <= 12; ++row) EXPECT_EQ(listRow(m, row), EMPTY_ROW) << row;
    EXPECT_EQ(listRow(m, 13), entryRow("A.ZZT", "Alpha"));
    EXPECT_EQ(listRow(m, 14), entryRow("AB.ZZT", "Alpha and beta"));
    EXPECT_EQ(listRow(m, 15), entryRow("B.ZZT", "Beta"));
    for (int row = 16; row <= 20; ++row) EXPECT_EQ(listRow(m, row), EMPTY_ROW) << row;

    // Turns a 1-based row and column into an index into the flat page of 80 cells a row: (13, 7)
    // gives 12 * 80 + 6 = 966.
    const auto at = [&](int row, int col) {
        return m.page(VISIBLE_PAGE)[(row - 1) * 80 + col - 1];
    };
    for (int col = 10; col <= 22; ++col) EXPECT_EQ(at(14, col).attr, 0x1B) << col;
    for (int col = 23; col <= 52; ++col) EXPECT_EQ(at(14, col).attr, 0x13) << col;
    EXPECT_EQ(at(13, 7), (platform::Cell{16, 0x1B}));
    EXPECT_EQ(at(13, 54), (platform::Cell{17, 0x1B}));
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 4, 24, 14), "Select a file:");
    EXPECT_EQ(at(4, 24).attr, 0x1B);
    EXPECT_EQ(at(3, 6), (platform::Cell{218, 0x19})) << "raised outer box";
    EXPECT_EQ(at(5, 8), (platform::Cell{218, 0x10})) << "sunken inner box";
    EXPECT_EQ(at(21, 53), (platform::Cell{217, 0x19}));
}

TEST(FileSelector, DescriptionsFollowTheKind) {
    // The short world has 3 bytes, so its length at offset 29 reads as 26, while the empty library
    // has no length byte and fills all 30 columns. HALL.BRD declares 200 characters but holds 40,
    // of which 30 show. The name with byte 26 is split into two literals because the hex escape
    // would otherwise take the b as another digit.
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        const FileKind& kind;
        std::string description;
    } cases[] = {
        {"world name", "TOWN.ZZT", worldFile("TOWN"), WORLD_FILES, "TOWN"},
        {"world name cut to 30", "LONG.ZZT", worldFile(std::string(45, 'n'), 45), WORLD_FILES,
         std::string(30, 'n')},
        {"world file too short", "SHORT.ZZT", "\xFF\xFF\x01", WORLD_FILES, PAST_END},
        {"board title", "CAVE.BRD", boardFile("Cave", 4), BOARD_FILES, "Cave"},
        {"board title cut to 30", "HALL.BRD", boardFile(std::string(40, 't'), 200), BOARD_FILES,
         std::string(30, 't')},
        {"library first line", "OBJ.ZZL", "My objects\r\n@thing\r\n", program_editor::LIBRARY_FILES,
         "My objects"},
        {"library line cut to 30", "BIG.ZZL", std::string(50, 'l') + "\r\n",
         program_editor::LIBRARY_FILES, std::string(30, 'l')},
        {"empty library", "NONE.ZZL", "", program_editor::LIBRARY_FILES, std::string(30, '\x1A')},
        {"byte 26 is data", "SUB.ZZT",
         worldFile("a\x1A"
                   "b"),
         WORLD_FILES,
         "a\x1A"
         "b"},
        {"no rule for text files", "NOTES.TXT", "Hello\r\n", TEXT_FILES, NO_DESCRIPTION},
        {"a kind of its own for the same files", "TOWN.ZZT", worldFile("TOWN"), UNDESCRIBED_WORLDS,
         NO_DESCRIPTION},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the files of earlier cases out of the list, so the one
        // file lands on row 13.
        TempDir dir;
        writeFile(c.file, c.bytes);
        auto m = machineWithKeys("<Esc>");
        selectFile(m, c.kind);
        EXPECT_EQ(listRow(m, 13), entryRow(c.file, c.description)) << c.what;
        EXPECT_EQ(m.page(VISIBLE_PAGE)[12 * 80 + 52], (platform::Cell{179, 0x19}))
            << c.what << ": the description ends inside the box";
    }
}

TEST(FileSelector, LeavesOutANameThatWouldNotOpen) {
    TempDir dir;
    // As a DOS-style name the backslash makes it a file in folder A, which does not exist.
    writeFile("A\\B.ZZT", worldFile("Hidden"));
    writeFile("C.ZZT", worldFile("Seen"));
    // Checks the premise first: if this name did open, its absence from the list would prove
    // nothing.
    ASSERT_FALSE(platform::readFilePart("A\\B.ZZT"));
    auto m = machineWithKeys("<Enter>");
    EXPECT_EQ(selectFile(m, WORLD_FILES), "C.ZZT       ");
    EXPECT_EQ(listRow(m, 13), entryRow("C.ZZT", "Seen"));
    EXPECT_EQ(listRow(m, 14), EMPTY_ROW);
}

TEST(FileSelector, ListsOnlyFontProgramsOfTheirExactSize) {
    TempDir dir;
    // The sizes around 5027 differ from it by one byte each way. A.COM and B.COM sort before
    // C.COM, so listing either would change what Enter returns.
    writeFile("A.COM", std::string(4096, 'a'));
    writeFile("B.COM", std::string(5028, 'b'));
    writeFile("C.COM", std::string(5027, 'c'));
    writeFile("D.COM", std::string(5026, 'd'));
    auto m = machineWithKeys("<Enter>");
    EXPECT_EQ(selectFile(m, font::FONT_PROGRAMS), "C.COM       ");
    EXPECT_EQ(listRow(m, 13), entryRow("C.COM", ""));
    EXPECT_EQ(listRow(m, 14), EMPTY_ROW);
}

// F00.TXT .. F39.TXT
std::string numberedName(int number) {
    // The leading zero makes text order equal number order: without it F10 would come before F2.
    return "F" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".TXT";
}

// Forty text files F00.TXT .. F39.TXT.
void writeFortyFiles() {
    for (int i = 0; i < 40; ++i) writeFile(numberedName(i), "x");
}

// A page is 14 entries, and moves stop at the ends. Five Ups from F39 give F34, and a page further
// would be F48, so F39 is chosen. Moves beyond an end are not saved up: Up, Up, Down from the top
// gives F01. The last case mixes in keys that must leave the selection alone.
TEST(FileSelector, KeysMoveTheSelectionWithinTheList) {
    TempDir dir;
    writeFortyFiles();
    const struct {
        const char* keys;
        const char* chosen;
    } cases[] = {
        {"<Enter>", "F00.TXT"},
        {"<End><Enter>", "F39.TXT"},
        {"<End><Up><Up><Up><Up><Up><PgDn><Enter>", "F39.TXT"},  // from entry 35
        {"<Down><Down><Down><Down><PgUp><Enter>", "F00.TXT"},   // from entry 5
        {"<PgDn><Enter>", "F14.TXT"},
        {"<PgDn><PgDn><PgDn><PgDn><Enter>", "F39.TXT"},
        {"<Up><Up><Down><Enter>", "F01.TXT"},
        {"<End><Down><Up><Enter>", "F38.TXT"},
        {"<End><Home><Enter>", "F00.TXT"},
        {"<Down><F1><Left><Tab><Space><Byte:200><Enter>", "F01.TXT"},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(selectFile(m, TEXT_FILES), padded(c.chosen, 12)) << c.keys;
    }
}

// Sorted, the names run A, AB, B, BA, C, _X, since the underscore (95) comes after the capitals.
// From the end, b goes back to B.TXT, so the search is not limited to what follows the selection.
// Case does not matter, and a character that begins no name, like 7 or z, leaves the selection on
// AB.TXT.
TEST(FileSelector, ATypedCharacterJumpsToTheFirstNameItBegins) {
    TempDir dir;
    for (const char* name : {"C.TXT", "BA.TXT", "A.TXT", "B.TXT", "AB.TXT", "_X.TXT"})
        writeFile(name, "x");
    const struct {
        const char* keys;
        const char* chosen;
    } cases[] = {
        {"<End>b<Enter>", "B.TXT"},   {"B<Enter>", "B.TXT"},        {"c<Enter>", "C.TXT"},
        {"<End>a<Enter>", "A.TXT"},   {"<Down>7<Enter>", "AB.TXT"}, {"_<Enter>", "_X.TXT"},
        {"<Down>z<Enter>", "AB.TXT"},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(selectFile(m, TEXT_FILES), padded(c.chosen, 12)) << c.keys;
    }
}

TEST(FileSelector, TheSelectedEntryStaysOnRow13) {
    TempDir dir;
    writeFortyFiles();
    auto m = machineWithKeys("<PgDn><Down><Down><Down><Down><Down><Esc>");
    EXPECT_EQ(selectFile(m, TEXT_FILES), "") << "Esc returns nothing after moving";
    // One page and five Downs select entry 14 + 5 = 19. The list scrolls around it, so row 6 shows
    // F12 and row 20 shows F26.
    for (int row = 6; row <= 20; ++row) {
        EXPECT_EQ(listRow(m, row), entryRow(numberedName(19 + row - 13), "")) << row;
    }
}

TEST(FileSelector, OneEntryShowsOnRow13Only) {
    TempDir dir;
    writeFile("ONLY.TXT", "x");
    auto m = machineWithKeys("<Down><Down><Up><Esc>");
    selectFile(m, TEXT_FILES);
    for (int row = 6; row <= 20; ++row)
        EXPECT_EQ(listRow(m, row), row == 13 ? entryRow("ONLY.TXT", "") : EMPTY_ROW) << row;
}

// Enter on an empty list gives the same empty string as Esc, also after keys that try to move or
// jump in it. The folder does hold a file, but of another kind, so it is the filter that empties
// the list.
TEST(FileSelector, AnEmptyListReturnsNothing) {
    for (const char* keys : {"<Enter>", "<Esc>", "<Down><End>a<Enter>"}) {
        TempDir dir;
        writeFile("OTHER.ZZT", worldFile("Not a board"));
        auto m = machineWithKeys(keys);
        EXPECT_EQ(selectFile(m, BOARD_FILES), "") << keys;
        for (int row = 6; row <= 20; ++row) EXPECT_EQ(listRow(m, row), EMPTY_ROW) << row;
    }
}

// A lower-case file is listed in capitals and returned padded to 12, so the lookup has to find
// town.zzt from TOWN.ZZT. A name over 12 characters comes back whole; only its display is cut, to
// 11 characters and the mark 0xAF.
TEST(FileSelector, ReturnedNamesOpenTheirFiles) {
    TempDir dir;
    writeFile("town.zzt", worldFile("Lower case"));
    writeFile("A_VERY_LONG_WORLD_NAME.ZZT", worldFile("Long name"));
    const struct {
        const char* keys;
        std::string chosen;
        std::string shown;
    } cases[] = {
        {"<Enter>", "A_VERY_LONG_WORLD_NAME.ZZT", "A_VERY_LONG\xAF"},
        {"<Down><Enter>", "TOWN.ZZT    ", "TOWN.ZZT    "},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        const std::string chosen = selectFile(m, WORLD_FILES);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(rowText(m, VISIBLE_PAGE, 13, 10, 13), c.shown + " ") << c.keys;
        // The padding is not part of the file name, so it goes before opening. The last non-blank
        // position plus one is the length: 7 + 1 = 8 for TOWN.ZZT.
        const std::string trimmed = chosen.substr(0, chosen.find_last_not_of(' ') + 1);
        const auto file = platform::readFilePart(trimmed);
        ASSERT_TRUE(file) << trimmed;
        EXPECT_EQ(file->bytes.size(), 512u);
    }
    auto m = machineWithKeys("<Esc>");
    selectFile(m, WORLD_FILES);
    EXPECT_EQ(listRow(m, 13), "A_VERY_LONG\xAF Long name" + std::string(21, ' '));
    EXPECT_EQ(listRow(m, 14), entryRow("TOWN.ZZT", "Lower case"));
}

TEST(FileSelector, PutsTheCoveredScreenBack) {
    TempDir dir;
    writeFile("A.ZZT", worldFile("Alpha"));
    auto m = machineWithKeys("<Down><Enter>");
    // The first cell lies under the box and the second outside it. Both are set before the copy is
    // taken, so the comparison after the call covers them.
    m.cell(platform::WORK_PAGE, {13, 20}) = {'#', 0x4E};
    m.cell(platform::WORK_PAGE, {24, 70}) = {'%', 0x2A};
    const platform::Page before = m.page(platform::WORK_PAGE);
    EXPECT_EQ(selectFile(m, WORLD_FILES), "A.ZZT       ");
    EXPECT_EQ(m.page(platform::WORK_PAGE), before);
    EXPECT_EQ(m.page(VISIBLE_PAGE)[24 * 80 - 80 + 69], (platform::Cell{'%', 0x2A}))
        << "outside the box the screen is as it was";
}

}  // namespace

namespace {

// Each file is described from the entry it was listed from: beside `A.ZZT`, `a.zzt` keeps its
// own name, and two files whose names differ only in case each show their own world name.
TEST(FileSelector, DescribesEachFileFromTheEntryItWasListedFrom) {
    TempDir dir;
    writeFile("A.ZZT", worldFile("Upper"));
    writeFile("a.zzt", worldFile("Lower"));
    writeFile("b.zzt", worldFile("Only lower"));
    writeFile("lib.zzl", "First line\r\nsecond");
    const std::vector<dialogs::FileEntry> worlds = dialogs::listFileEntries(WORLD_FILES);
    ASSERT_EQ(worlds.size(), 3u);
    // The names are compared with their padding on. b.zzt is listed in capitals, but a.zzt cannot
    // be, since A.ZZT is already there; its small a (97) then sorts after B (66).
    EXPECT_EQ(worlds[0].name + " " + worlds[0].description, entryRow("A.ZZT", "Upper"));
    EXPECT_EQ(worlds[1].name + " " + worlds[1].description, entryRow("B.ZZT", "Only lower"));
    EXPECT_EQ(worlds[2].name + " " + worlds[2].description, entryRow("a.zzt", "Lower"));
    const std::vector<dialogs::FileEntry> libraries =
        dialogs::listFileEntries(program_editor::LIBRARY_FILES);
    ASSERT_EQ(libraries.size(), 1u);
    EXPECT_EQ(libraries[0].name + " " + libraries[0].description,
              entryRow("LIB.ZZL", "First line"));
}

// Files of later folders (the installed libraries) come after those of the current folder,
// sorted among themselves, described and read from where they are; a name the current folder
// has is listed once, as the current folder's file.
TEST(FileSelector, ListsLaterFoldersAfterTheCurrentOneEachNameOnce) {
    TempDir dir;
    std::filesystem::create_directory("installed");
    writeFile("installed/OBJECTS.ZZL", "Installed objects\r\n");
    writeFile("installed/SHARED.ZZL", "Installed shared\r\n");
    writeFile("installed/ANIMALS.ZZL", "Installed animals\r\n");
    writeFile("SHARED.ZZL", "My own shared\r\n");
    writeFile("ZOO.ZZL", "My zoo\r\n");
    const std::vector<dialogs::FileEntry> entries =
        dialogs::listFileEntries(program_editor::LIBRARY_FILES, {}, {"installed"});
    std::vector<std::string> rows;
    std::vector<std::string> paths;
    for (const dialogs::FileEntry& entry : entries) {
        rows.push_back(entry.name + " " + entry.description);
        paths.push_back(entry.hostPath);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{entryRow("SHARED.ZZL", "My own shared"),
                                              entryRow("ZOO.ZZL", "My zoo"),
                                              entryRow("ANIMALS.ZZL", "Installed animals"),
                                              entryRow("OBJECTS.ZZL", "Installed objects")}));
    // The host path is the bare name for a file of the current folder and has the folder in front
    // for a later one, which the padded name alone cannot tell.
    EXPECT_EQ(paths, (std::vector<std::string>{"SHARED.ZZL", "ZOO.ZZL", "installed/ANIMALS.ZZL",
                                               "installed/OBJECTS.ZZL"}));

    // End reaches the last entry, OBJECTS.ZZL, which exists only in the installed folder, so the
    // selector must hand back the path along with the name.
    auto m = machineWithKeys("<End><Enter>");
    const std::optional<dialogs::FileEntry> chosen =
        dialogs::selectFileFrom(m, program_editor::LIBRARY_FILES, {"installed"});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->hostPath, "installed/OBJECTS.ZZL");
}

// A long listing is a long operation: it makes a progress step for every file it looks into,
// so that the display stays up to date meanwhile.
TEST(FileSelector, MakesAProgressStepForEveryListedFile) {
    TempDir dir;
    for (const char* name : {"a.zzt", "B.ZZT", "c.zzt", "notes.txt"})
        writeFile(name, worldFile(name));
    int steps = 0;
    // The counter is captured by reference, so the steps made during the call are seen after it.
    // notes.txt does not match the pattern, so four files give three steps.
    const auto entries = dialogs::listFileEntries(WORLD_FILES, [&steps] { ++steps; });
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(steps, 3);
}

}  // namespace
