// Replays the fuzz target's kept corpus: the readers' properties, and the whole load with
// its store, which the fuzz target leaves out for speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_reader_properties.h"
#include "world/session_snapshot.h"
#include "world/world_reader.h"

namespace {

namespace fs = std::filesystem;
using namespace world;

// The throwing form of directory_iterator is used, so a missing corpus folder fails the test
// instead of giving an empty list. The order of the files is unspecified.
std::vector<fs::path> corpusFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(QUILLAN_SOURCE_DIR "/fuzz/corpus/world_reader"))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST(FuzzCorpus, ReadersKeepTheirPropertiesOnEveryInput) {
    const std::vector<fs::path> files = corpusFiles();
    // An empty corpus would let the loop below pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
        EXPECT_EQ(testing_support::checkReaders(testing_support::readFile(file.string())), "")
            << file.filename();
}

TEST(FuzzCorpus, LoadingEveryInputTakesWhatParsesOrChangesNothing) {
    testing_support::TempDir dir;
    auto m = testing_support::machineWithKeys("");
    const auto s = std::make_unique<Session>();
    newWorld(s->world, s->board);
    int worldsLoaded = 0;
    for (const fs::path& file : corpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = testing_support::readFile(file.string());
        testing_support::writeFile("IN.ZZT", bytes);
        const auto parsed = parseWorldFile(bytes, "IN.ZZT");
        // The session carries over from file to file, so the state to preserve is whatever the
        // last successful load left, not always the new world made above.
        const auto before = world_tests::snapshotOf(m, *s);
        const WorldLoad load = openWorldFile(m, *s, "IN.ZZT");
        // This has to stop the test on a mismatch, because parsed is dereferenced below on the
        // strength of load.loaded.
        ASSERT_EQ(load.loaded, parsed.has_value());
        if (!load.loaded) {
            EXPECT_TRUE(world_tests::snapshotOf(m, *s) == before);
            EXPECT_FALSE(load.message.empty()) << "a refusal says why";
            continue;
        }
        ++worldsLoaded;
        EXPECT_EQ(s->world.fileName, parsed->isWhole() ? "IN.ZZT" : UNTITLED_FILE_NAME);
        // The store must hold each record exactly as the parser cut it from the input, including
        // for a world that was read only in part.
        for (int i = 0; i < s->world.boardCount; ++i)
            ASSERT_EQ(s->store.read(i), std::string(parsed->records[i])) << "board " << i;
    }
    // Without this count the test would still pass if every input were refused.
    EXPECT_GT(worldsLoaded, 0) << "the corpus holds worlds that load";
}

}  // namespace
