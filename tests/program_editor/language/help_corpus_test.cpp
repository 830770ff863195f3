// Replays the help reader's fuzz corpus with the properties the fuzz target checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "help_reader_properties.h"
#include "support/program_run.h"

namespace {

TEST(HelpReaderCorpus, EveryInputKeepsTheReadersProperties) {
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUILLAN_SOURCE_DIR "/fuzz/corpus/help_reader")) {
        EXPECT_EQ(program_editor_test::checkHelpReader(testing_support::readFile(entry.path())), "")
            << entry.path().filename();
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is there";
}

}  // namespace
