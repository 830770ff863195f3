// The programs of the game's own worlds, when the shared folder is there: opened and closed
// without edits, every record stays byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/dos_files.h"
#include "program_editor/language/syntax_colouring.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace program_editor_test;

// Every stat record of every board of the shared worlds.
std::vector<world::StatRecord> sharedStatRecords() {
    std::vector<world::StatRecord> records;
    std::error_code ec;
    for (fs::directory_iterator it(QUILLAN_SHARED_WORLDS, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (platform::upperCase(it->path().extension().string()) != ".ZZT") continue;
        const std::string bytes = testing_support::readFile(it->path().string());
        const auto parsed = world::parseWorldFile(bytes, it->path().filename().string());
        if (!parsed) continue;
        for (const std::string_view record : parsed->records) {
            const auto decoded = world::decodeBoardRecord(record);
            if (!decoded) continue;
            for (const auto& stat : decoded->board.stats)
                if (stat) records.push_back(*stat);
        }
    }
    return records;
}

TEST(RealPrograms, OpenAndCloseByteForByte) {
    const std::vector<world::StatRecord> records = sharedStatRecords();
    SKIP_WITHOUT_WORLDS(!records.empty()) << "no worlds in " << QUILLAN_SHARED_WORLDS;
    for (const world::StatRecord& record : records) {
        // Looking through the whole program changes nothing either.
        const EditorRun run =
            runEditor(record, "<F5><End><End><PgUp><Home><Home><F7><F9><Ins><F4><Esc>");
        ASSERT_TRUE(run.closed);
        EXPECT_EQ(run.record, record) << testing::PrintToString(record.substr(33));
    }
}

TEST(RealPrograms, ColourWithoutRejectingTheGamesOwnLines) {
    const std::vector<world::StatRecord> records = sharedStatRecords();
    SKIP_WITHOUT_WORLDS(!records.empty()) << "no worlds in " << QUILLAN_SHARED_WORLDS;
    size_t lines = 0;
    size_t rejected = 0;
    for (const world::StatRecord& record : records) {
        if (record.size() <= world::statfield::HEADER_SIZE) continue;
        std::string program = record.substr(world::statfield::HEADER_SIZE);
        for (size_t start = 0; start < program.size();) {
            const size_t end = std::min(program.find('\r', start), program.size());
            const std::string line = program.substr(start, end - start);
            const program_editor::ColouredLine coloured = program_editor::colourLine(line, 1);
            EXPECT_GE(coloured.cells.size(), line.size()) << line;
            ++lines;
            if (coloured.rejected) ++rejected;
            start = end + 1;
        }
    }
    // The game's worlds use forms the colouring does not know (#give with a flag, #if with a
    // counter), but the bulk of their commands are accepted.
    EXPECT_LT(rejected * 10, lines) << rejected << " of " << lines << " lines rejected";
}

}  // namespace
