// Replays the library reader's fuzz corpus with the properties the fuzz target checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "library_reader_properties.h"
#include "support/program_run.h"

namespace {

TEST(LibraryReaderCorpus, EveryInputKeepsTheReadersProperties) {
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUILLAN_SOURCE_DIR "/fuzz/corpus/library_reader")) {
        EXPECT_EQ(program_editor_test::checkLibraryReader(testing_support::readFile(entry.path())),
                  "")
            << entry.path().filename();
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is there";
}

}  // namespace
