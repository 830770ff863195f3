// Replays the world text fuzz target's kept corpus through the reader's properties.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_run.h"
#include "support/world_text_properties.h"

namespace {

namespace fs = std::filesystem;

TEST(WorldTextCorpus, TheReaderKeepsItsPropertiesOnEveryInput) {
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(QUILLAN_SOURCE_DIR "/fuzz/corpus/world_text")) {
        ++inputs;
        EXPECT_EQ(
            testing_support::checkWorldTextReader(testing_support::readFile(entry.path().string())),
            "")
            << entry.path().filename();
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
