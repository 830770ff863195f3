// Round trips on the game's own worlds, when the shared folder is there: load, save under a
// new name through the S dialog, and compare with the original board by board.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "platform/dos_files.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/format/world_header.h"
#include "world/save_dialog.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace world;
using testing_support::readFile;

std::vector<fs::path> sharedWorlds() {
    std::vector<fs::path> worlds;
    std::error_code ec;
    for (fs::directory_iterator it(QUILLAN_SHARED_WORLDS, ec), end; !ec && it != end;
         it.increment(ec))
        if (platform::upperCase(it->path().extension().string()) == ".ZZT")
            worlds.push_back(it->path());
    return worlds;
}

// The board records of a world file, split by their size words alone.
std::vector<std::string> recordsOf(const std::string& file) {
    std::vector<std::string> records;
    // The word at offset 2 holds the number of the last board, not how many there are: a world of
    // four boards stores 3.
    const int count = testing_support::wordAt(file, 2) + 1;
    size_t position = WORLD_HEADER_SIZE;
    // The second condition stops at the end of a short file, so the list can hold fewer records
    // than the header announces.
    for (int i = 0; i < count && position + 2 <= file.size(); ++i) {
        // The size word does not count its own two bytes. A word of 100 means a record of 102
        // bytes, and the record is kept with its size word so that comparisons cover it too.
        const size_t length = static_cast<size_t>(testing_support::wordAt(file, position)) + 2;
        records.push_back(file.substr(position, length));
        position += length;
    }
    return records;
}

// Compares decoded fields, so header bytes that end up in none of them may differ between the two
// files. EXPECT lets one run report every field that differs.
void expectSameHeaderFields(const std::string& original, const std::string& saved) {
    World a;
    World b;
    decodeWorldHeader(original, a);
    decodeWorldHeader(saved, b);
    EXPECT_EQ(a.boardCount, b.boardCount);
    EXPECT_EQ(a.ammo, b.ammo);
    EXPECT_EQ(a.gems, b.gems);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.health, b.health);
    EXPECT_EQ(a.startingBoard, b.startingBoard);
    EXPECT_EQ(a.torches, b.torches);
    EXPECT_EQ(a.torchCycles, b.torchCycles);
    EXPECT_EQ(a.energizerCycles, b.energizerCycles);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.timePassed, b.timePassed);
    EXPECT_EQ(a.savegameFlag, b.savegameFlag);
    EXPECT_EQ(a.fontFileName, b.fontFileName);
}

// For a board that was decoded and encoded again, where equal content need not mean equal bytes.
// The ASSERT guards the dereferences below, but it leaves only this function; the calling test
// goes on.
void expectSameBoardContent(const std::string& original, const std::string& saved) {
    const auto a = decodeBoardRecord(original);
    const auto b = decodeBoardRecord(saved);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->entry.title, b->entry.title);
    EXPECT_EQ(a->board.element, b->board.element);
    EXPECT_EQ(a->board.colour, b->board.colour);
    EXPECT_EQ(a->board.settings, b->board.settings);
    EXPECT_EQ(a->board.stats, b->board.stats);
}

TEST(RealWorlds, SaveUnderANewNameKeepsEveryBoard) {
    const std::vector<fs::path> worlds = sharedWorlds();
    SKIP_WITHOUT_WORLDS(!worlds.empty()) << "no worlds in " << QUILLAN_SHARED_WORLDS;
    for (const fs::path& path : worlds) {
        SCOPED_TRACE(path.string());
        testing_support::TempDir dir;
        const std::string original = readFile(path.string());
        const std::string name = path.filename().string();
        testing_support::writeFile(name, original);

        // Select the whole name, type the new one, confirm.
        std::string keys = "<End>";
        // One Backspace for each character, from behind the last one, empties the field: TOWN.ZZT
        // takes eight.
        for (size_t i = 0; i < name.size(); ++i) keys += "<Backspace>";
        auto m = testing_support::machineWithKeys(keys + "COPY.ZZT<Enter>");
        const auto s = std::make_unique<Session>();
        // With this off, the name inside the header has to survive a save as COPY.ZZT;
        // expectSameHeaderFields compares it.
        s->editor.settings.worldNameIsFilename = false;
        ASSERT_TRUE(loadWorld(m, *s, name));
        ASSERT_TRUE(saveWorldAs(m, *s));

        const std::string saved = readFile("COPY.ZZT");
        expectSameHeaderFields(original, saved);
        const std::vector<std::string> before = recordsOf(original);
        const std::vector<std::string> after = recordsOf(saved);
        ASSERT_EQ(before.size(), after.size());
        // The open board is the one the session holds decoded, so it alone is compared by content.
        // The others must come out of the store as they went in.
        const int start = s->world.currentBoard;
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE("board " + std::to_string(i));
            if (static_cast<int>(i) == start)
                expectSameBoardContent(before[i], after[i]);
            else
                EXPECT_EQ(before[i], after[i]) << "byte for byte";
        }

        // What this program wrote, it reads back and writes again unchanged.
        auto again = testing_support::machineWithKeys("");
        // COPY.ZZT already holds the open board as this program encodes it, so here the whole file
        // can be compared byte for byte, with no exception for that board.
        const auto reloaded = std::make_unique<Session>();
        reloaded->editor.settings.worldNameIsFilename = false;
        ASSERT_TRUE(loadWorld(again, *reloaded, "COPY.ZZT"));
        ASSERT_TRUE(saveWorld(again, *reloaded, "COPY2.ZZT"));
        EXPECT_EQ(readFile("COPY2.ZZT"), saved);
    }
}

// Cut and flipped copies open with every board that can be read, keep every record they take
// byte for byte and take the name UNTITLED.ZZT when they were opened only in part; what is
// refused leaves the open world alone.
TEST(RealWorlds, DamagedCopiesOpenWhatCanBeReadOrLeaveTheOpenWorldAlone) {
    const std::vector<fs::path> worlds = sharedWorlds();
    SKIP_WITHOUT_WORLDS(!worlds.empty()) << "no worlds in " << QUILLAN_SHARED_WORLDS;
    testing_support::TempDir dir;
    auto m = testing_support::machineWithKeys("");
    // One session serves all worlds and all damaged copies, so each attempt starts from whatever
    // the one before left open.
    const auto s = std::make_unique<Session>();
    for (const fs::path& path : worlds) {
        SCOPED_TRACE(path.string());
        const std::string original = readFile(path.string());
        const std::vector<std::string> records = recordsOf(original);
        testing_support::writeFile("GOOD.ZZT", original);
        ASSERT_TRUE(openWorldFile(m, *s, "GOOD.ZZT").loaded);
        struct Damaged {
            std::string bytes;
            size_t wholeRecords;  // records the copy holds whole, for a cut copy
        };
        std::vector<Damaged> damaged;
        // Cuts start at an empty file and go up in steps of 997 bytes; the complete file is not
        // among them, as length stays below its size.
        for (size_t length = 0; length < original.size(); length += 997) {
            size_t whole = 0;
            // Here end is the offset just past the record being looked at. With a header of 512
            // bytes and records of 300, a cut at 997 holds the first record (812) but not the
            // second (1112), so whole is 1.
            for (size_t end = WORLD_HEADER_SIZE; whole < records.size(); ++whole) {
                end += records[whole].size();
                if (end > length) break;
            }
            damaged.push_back({original.substr(0, length), whole});
        }
        // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
        std::mt19937 random(42);
        for (int i = 0; i < 200; ++i) {
            std::string copy = original;
            copy[random() % copy.size()] = static_cast<char>(random());
            // Zero switches off the lower bound on boardCount below: a changed size word can shift
            // every record after it, so no number of boards is promised.
            damaged.push_back({std::move(copy), 0});
        }
        for (const Damaged& copy : damaged) {
            testing_support::writeFile("BAD.ZZT", copy.bytes);
            // Taken before each attempt, as a refusal must leave both the store's folder and the
            // open board's record as they are here.
            const std::string storeBefore = s->store.folder();
            const std::string boardBefore = *s->store.read(s->world.currentBoard);
            const WorldLoad load = openWorldFile(m, *s, "BAD.ZZT");
            // Parsing the same bytes directly gives the expected result: whether the file opens,
            // whether it is whole and what each record holds.
            const auto parsed = parseWorldFile(copy.bytes, "BAD.ZZT");
            ASSERT_EQ(load.loaded, parsed.has_value());
            if (load.loaded) {
                EXPECT_EQ(s->world.fileName, parsed->isWhole() ? "BAD.ZZT" : UNTITLED_FILE_NAME);
                EXPECT_GE(s->world.boardCount, static_cast<int>(copy.wholeRecords))
                    << "every whole board of a cut copy is taken";
                for (int i = 0; i < s->world.boardCount; ++i)
                    ASSERT_EQ(s->store.read(i), std::string(parsed->records[i])) << "board " << i;
                // Puts the good world back, since the refusal branch expects GOOD.ZZT to be the
                // world that was open.
                ASSERT_TRUE(openWorldFile(m, *s, "GOOD.ZZT").loaded);
            } else {
                EXPECT_FALSE(load.message.empty()) << "a refusal says why";
                EXPECT_EQ(s->world.fileName, "GOOD.ZZT");
                EXPECT_EQ(s->store.folder(), storeBefore);
                EXPECT_EQ(s->store.read(s->world.currentBoard), boardBefore);
            }
        }
    }
}

}  // namespace
