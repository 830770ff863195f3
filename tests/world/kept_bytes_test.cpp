// What a record or header holds beyond the model is written back as it was read, and an edit
// changes only what it touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/unusual_world.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/format/world_header.h"

namespace {

using namespace world;
using testing_support::boardRecord;
using testing_support::BoardSpec;
using testing_support::statRecord;
using testing_support::TileRun;

// Throws when the record is refused, so a test fails with the decoder's own reason instead of
// reading a board that is not there.
DecodedBoard decoded(const std::string& record) {
    Parsed<DecodedBoard> board = decodeBoardRecord(record);
    if (!board) throw std::runtime_error("refused: " + board.error().what);
    return std::move(*board);
}

// A run is three bytes: count, element and colour. The count has to fit in one byte, so a run
// covers at most 255 cells.
std::string runsOf(const std::vector<TileRun>& runs) {
    std::string bytes;
    for (const TileRun& run : runs)
        bytes += {static_cast<char>(run.count), static_cast<char>(run.element),
                  static_cast<char>(run.colour)};
    return bytes;
}

struct Unusual {
    const char* name;
    std::string record;
};

// GoogleTest finds this by its name and uses it to print the parameter, so a failure shows the
// case's name and not the bytes of its record.
void PrintTo(const Unusual& unusual, std::ostream* out) {
    *out << unusual.name;
}

// Lets a changed spec be built inside an initialiser. The parameter is a plain function pointer,
// so the lambdas passed in cannot capture anything.
BoardSpec with(void (*change)(BoardSpec&)) {
    BoardSpec spec;
    change(spec);
    return spec;
}

// Each record departs from the writer's own output in one respect, and the last one combines them,
// so a failure points at the part that was lost.
const Unusual UNUSUAL_RECORDS[] = {
    {"padding after the title", boardRecord(with([](BoardSpec& s) {
         s.titleField = "Title\x01junk";
         s.title = "Title";
     }))},
    {"a title length over 34", boardRecord(with([](BoardSpec& s) {
         s.title = std::string(45, 'T');
         s.titleLength = 45;
     }))},
    {"runs split and empty", boardRecord(with([](BoardSpec& s) {
         // The counts still add up to the 1500 cells: 100 + 0 + 155 + 4 * 255 + 225. The first and
         // third runs could have been one, and the empty run covers nothing, so the tiles alone
         // cannot bring either back.
         s.runs = {{100, 0, 0}, {0, 9, 9},   {155, 0, 0}, {255, 0, 0},
                   {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {225, 0, 0}};
     }))},
    {"a last run past the board", boardRecord(with([](BoardSpec& s) {
         // Six full runs cover 1530 cells, 30 more than the board has.
         s.runs = {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}};
     }))},
    {"message and re-entry bytes", boardRecord(with([](BoardSpec& s) {
         // The length byte 3 covers only Hey. The 55 characters after it are padding in the
         // message field, and the last two bytes are the re-entry bytes.
         s.message = std::string("\x03Hey") + std::string(55, 'x') + "\x05\x06";
     }))},
    {"reserved bytes", boardRecord(with([](BoardSpec& s) { s.reserved = "0123456789abcdef"; }))},
    {"bytes after the last stat", boardRecord(with([](BoardSpec& s) { s.trailing = "tail"; }))},
    {"all of these", testing_support::unusualBoardRecord()},
};

class UnusualRecord : public ::testing::TestWithParam<Unusual> {};

TEST_P(UnusualRecord, IsWrittenBackAsItWasRead) {
    const std::string& record = GetParam().record;
    const DecodedBoard board = decoded(record);
    EXPECT_EQ(encodeBoardRecord(board.board, board.entry.title, &board.layout), record);
    // Guards the case itself: if the plain writer gave the same bytes, the check above would pass
    // even with the layout ignored.
    EXPECT_NE(encodeBoardRecord(board.board, board.entry.title), record)
        << "without its layout the writer writes its own bytes";
}

INSTANTIATE_TEST_SUITE_P(Records, UnusualRecord, ::testing::ValuesIn(UNUSUAL_RECORDS));

TEST(KeptRuns, AChangedTileIsEncodedAfreshAndTheRunsAroundItAreKept) {
    // Split walls with an empty run between them, and a last run that goes past the board.
    const TileRun E = {255, 0, 0};
    // The runs before the last one cover 200 + 5 * 255 = 1475 cells, so only 25 cells of the last
    // run lie on the board.
    const std::vector<TileRun> asRead = {{100, 21, 14}, {0, 9, 9}, {100, 21, 14}, E, E, E, E, E, E};
    // An edit splits only the run it falls in: cell 50 turns a run of 100 into 49, 1 and 50. Cells
    // 100 and 101 are the end of one wall run and the start of the next, and the empty run between
    // them must stay. Editing cell 1500 leaves 24 cells before it, and the part past the board is
    // gone.
    const struct {
        const char* name;
        std::vector<int> cells;
        std::vector<TileRun> expected;
    } cases[] = {
        {"inside the first run",
         {50},
         {{49, 21, 14}, {1, 5, 1}, {50, 21, 14}, {0, 9, 9}, {100, 21, 14}, E, E, E, E, E, E}},
        {"on both sides of the empty run",
         {100, 101},
         {{99, 21, 14}, {1, 5, 1}, {0, 9, 9}, {1, 5, 1}, {99, 21, 14}, E, E, E, E, E, E}},
        {"in the last run, which went past the board",
         {1500},
         {{100, 21, 14}, {0, 9, 9}, {100, 21, 14}, E, E, E, E, E, {24, 0, 0}, {1, 5, 1}}},
    };
    BoardSpec spec;
    spec.runs = asRead;
    const DecodedBoard board = decoded(boardRecord(spec));
    // Runs are kept only when they differ from the writer's, so the value has to be there before
    // the loop dereferences it.
    ASSERT_TRUE(board.layout.tileRuns);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board edited = board.board;
        for (const int cell : c.cells) {
            edited.element[cell] = 5;
            edited.colour[cell] = 1;
        }
        EXPECT_EQ(encodeTilesKeeping(edited, *board.layout.tileRuns), runsOf(c.expected));
        // The encoder compares the tiles with the runs as read and keeps no record of edits, so
        // putting the old tiles back must bring back the old runs, including the empty one and the
        // overrun.
        Board restored = edited;
        for (const int cell : c.cells) {
            restored.element[cell] = board.board.element[cell];
            restored.colour[cell] = board.board.colour[cell];
        }
        EXPECT_EQ(encodeTilesKeeping(restored, *board.layout.tileRuns), runsOf(asRead))
            << "the tiles as they were give the runs as they were";
    }
}

TEST(KeptRuns, TheWritersOwnRunsAreToldFromOthers) {
    const TileRun E = {255, 0, 0};
    // The writer makes each run as long as it can, up to 255 cells, and ends exactly at cell 1500.
    // Runs of 100 and 155 are its own when their tiles differ, but with equal tiles it would have
    // written one run of 255.
    const struct {
        const char* name;
        std::vector<TileRun> runs;
        bool writers;
    } cases[] = {
        {"full runs and the rest", {E, E, E, E, E, {225, 0, 0}}, true},
        {"short runs of different tiles",
         {{100, 1, 1}, {155, 2, 2}, E, E, E, E, {225, 0, 0}},
         true},
        {"a short run before one of its own tile",
         {{100, 0, 0}, {155, 0, 0}, E, E, E, E, {225, 0, 0}},
         false},
        {"an empty run", {E, {0, 3, 3}, E, E, E, E, {225, 0, 0}}, false},
        {"a last run past the board", {E, E, E, E, E, E}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardSpec spec;
        spec.runs = c.runs;
        const std::string record = boardRecord(spec);
        // The layout holds runs only when the writer would not produce them itself, so an ordinary
        // board carries none.
        EXPECT_EQ(decoded(record).layout.tileRuns.has_value(), !c.writers);
        const Parsed<RecordLayout> checked = readRecordLayout(record);
        ASSERT_TRUE(checked);
        EXPECT_EQ(*checked, decoded(record).layout) << "checking a record finds what decoding does";
    }
}

TEST(KeptRuns, ABoardWhoseRunsAreTheWritersStaysSoAfterAnEdit) {
    BoardSpec spec;
    spec.stats = {statRecord(30, 13)};
    const DecodedBoard board = decoded(boardRecord(spec));
    EXPECT_FALSE(board.layout.tileRuns) << "uniform runs are the writer's";
    Board edited = board.board;
    edited.element[700] = SOLID_WALL;
    // A layout without runs must encode an edited board just as no layout does. Were the uniform
    // runs kept as well, an edit could leave splits that the writer would not make.
    EXPECT_EQ(encodeBoardRecord(edited, "Test board", &board.layout),
              encodeBoardRecord(edited, "Test board"));
}

TEST(RetitledField, KeepsTheBytesPastBothTexts) {
    // An unchanged text leaves the field alone, even a length byte that is too large. A changed
    // one gets a new length, the new characters and blanks over what remains of the old text;
    // bytes beyond the longer of the two texts stay. ABCD written over AB covers \x01 and \x02 but
    // keeps \x03 to \x05.
    const struct {
        const char* name;
        std::string field;
        std::string text;
        // How many characters count as text even if the length byte claims more. Blanking still
        // follows the length byte: with length 9 and 5 readable, XY is followed by seven blanks
        // and only the tenth character, J, stays.
        size_t readable;
        std::string expected;
    } cases[] = {
        {"the same text", "\x04TOWN02\x01", "TOWN", 7, "\x04TOWN02\x01"},
        {"a shorter text", "\x06TOWN02\x01", "AB", 7,
         "\x02"
         "AB    \x01"},
        {"a longer text",
         "\x02"
         "AB\x01\x02\x03\x04\x05",
         "ABCD", 7,
         "\x04"
         "ABCD\x03\x04\x05"},
        {"an empty text",
         "\x03"
         "ABC\x01\x02\x03\x04",
         "", 7, std::string("\x00   \x01\x02\x03\x04", 8)},
        {"a length past what counts, its text unchanged",
         "\x09"
         "ABCDEFGHIJ",
         "ABCDE", 5,
         "\x09"
         "ABCDEFGHIJ"},
        {"a length past what counts, its text changed",
         "\x09"
         "ABCDEFGHIJ",
         "XY", 5,
         "\x02"
         "XY       J"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(retitledField(c.field, c.text, c.readable, ' '), c.expected) << c.name;
}

// The unusual world's header, as the reader takes it.
World unusualHeader() {
    const std::string file = testing_support::unusualWorld();
    World w;
    decodeWorldHeader(file, w);
    w.boardCount = 2;
    // The encoder works from these bytes: a field whose value still matches them is written as it
    // was read, padding included.
    w.headerAsRead = file.substr(0, WORLD_HEADER_SIZE);
    return w;
}

// Leaves out headerAsRead on purpose, because an edited world still carries the bytes from before
// its edit.
bool sameFields(const World& a, const World& b) {
    return a.boardCount == b.boardCount && a.ammo == b.ammo && a.gems == b.gems &&
           a.keys == b.keys && a.health == b.health && a.startingBoard == b.startingBoard &&
           a.torches == b.torches && a.torchCycles == b.torchCycles &&
           a.energizerCycles == b.energizerCycles && a.score == b.score && a.name == b.name &&
           a.flags == b.flags && a.timePassed == b.timePassed && a.savegameFlag == b.savegameFlag &&
           a.fontFileName == b.fontFileName;
}

// The offsets come in ascending order, so front() and back() bound the changed range. Only the
// length common to both strings is compared.
std::vector<size_t> differingOffsets(const std::string& a, const std::string& b) {
    std::vector<size_t> offsets;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) offsets.push_back(i);
    return offsets;
}

TEST(KeptHeader, IsWrittenAsReadAndAnEditChangesOnlyItsField) {
    const World read = unusualHeader();
    // Every case below measures its changes against these bytes, so the unedited header has to
    // come out identical first.
    ASSERT_EQ(encodeWorldHeader(read), read.headerAsRead);
    // The offsets are those of the whole field: keys take one byte each from 8, so keys[3] is at
    // 11, and flags take 21 bytes from 50, so flags[1] is at 71.
    const struct {
        const char* name;
        void (*edit)(World&);
        size_t first;  // the field's bytes
        size_t size;
    } cases[] = {
        {"ammo", [](World& w) { w.ammo = 300; }, 4, 2},
        {"a key", [](World& w) { w.keys[3] = 1; }, 11, 1},
        {"the score", [](World& w) { w.score = -1; }, 27, 2},
        {"the name", [](World& w) { w.name = "ODDER"; }, 29, 21},
        {"flag 2", [](World& w) { w.flags[1] = "SHORT"; }, 71, 21},
        {"the savegame flag", [](World& w) { w.savegameFlag = 1; }, 264, 1},
        {"the font", [](World& w) { w.fontFileName = "F.COM"; }, 267, 12},
        {"the board count", [](World& w) { w.boardCount = 3; }, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World edited = read;
        c.edit(edited);
        const std::vector<size_t> changed =
            differingOffsets(read.headerAsRead, encodeWorldHeader(edited));
        // front() and back() may not be called on an empty vector, and an edit that changed no
        // byte would have been lost.
        ASSERT_FALSE(changed.empty());
        EXPECT_GE(changed.front(), c.first);
        EXPECT_LT(changed.back(), c.first + c.size);
        World back;
        decodeWorldHeader(encodeWorldHeader(edited) + "x", back);
        EXPECT_TRUE(sameFields(back, edited)) << "the edit reads back";
    }
    World renamed = read;
    renamed.name = "ODDER";
    // Length byte 5 and the five new letters, then fifteen bytes taken over from the old field:
    // RLD2 and eleven blanks.
    EXPECT_EQ(encodeWorldHeader(renamed).substr(29, 21), "\x05ODDERRLD2" + std::string(11, ' '))
        << "the old name's padding after both names is kept";
}

TEST(KeptHeader, TheMarksAreAddedOnceAndThenKept) {
    const World read = unusualHeader();
    const std::string marked = encodeWorldHeader(read, HeaderMarks::ADDED);
    const std::vector<size_t> changed = differingOffsets(read.headerAsRead, marked);
    ASSERT_FALSE(changed.empty());
    // Marks may touch only 25 and 26, 262 and 263, and the signature area from 279 on. A change
    // anywhere else would damage a field.
    for (const size_t offset : changed)
        EXPECT_TRUE(offset == 25 || offset == 26 || offset == 262 || offset == 263 || offset >= 279)
            << offset;
    EXPECT_EQ(marked.substr(25, 2), ":)");
    EXPECT_EQ(marked.substr(262, 2), "42");
    EXPECT_EQ(marked.substr(265, 2), "\x01\x02") << "not a mark: kept";

    World again = read;
    again.headerAsRead = marked;
    again.headerAsRead.replace(25, 2, "??");
    EXPECT_EQ(encodeWorldHeader(again, HeaderMarks::ADDED), again.headerAsRead)
        << "a world signed by the editor is not marked again";
}

TEST(KeptHeader, AFontNameReadIntoTheSignatureAreaStaysTheWorldsFont) {
    World read = unusualHeader();
    // Twelve name characters and a blank after them: the reader takes no font from that.
    read.headerAsRead.replace(267, 12, "ABCDEFGH.COM");
    read.headerAsRead[279] = ' ';
    decodeWorldHeader(read.headerAsRead, read);
    ASSERT_EQ(read.fontFileName, "");
    // Adding the signature would put a letter at 279, and the twelve characters before it would
    // then read as a font name. The world had no font, so it must have none after either way of
    // writing.
    for (const HeaderMarks marks : {HeaderMarks::AS_READ, HeaderMarks::ADDED}) {
        World back;
        decodeWorldHeader(encodeWorldHeader(read, marks), back);
        EXPECT_EQ(back.fontFileName, "") << "the signature's first letter must not name a font";
    }
}

TEST(KeptWorld, AWorldFileIsWrittenBackAsItWasRead) {
    // One board record is damaged, and the file must still parse as whole and come back byte for
    // byte.
    const std::string file = testing_support::unusualWorld({testing_support::damagedBoardRecord()});
    const Parsed<ParsedWorld> parsed = parseWorldFile(file, "ODD.ZZT");
    ASSERT_TRUE(parsed && parsed->isWhole());
    // The records go back as the raw bytes the parser cut out, without being decoded, so a damaged
    // one needs no valid board to survive.
    std::vector<std::string> records(parsed->records.begin(), parsed->records.end());
    EXPECT_EQ(encodeWorldFile(parsed->world, records), file);
}

}  // namespace
