// The object library the editor ships: at least forty objects, each read whole, with a named
// program whose lines fit the program editor and pass the syntax colouring's check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "program_editor/language/library_file.h"
#include "program_editor/language/syntax_colouring.h"
#include "support/program_run.h"

namespace {

using namespace program_editor;

// Read and parsed once, at the first call, and shared by the tests here; they get a const
// reference, so none can change it for the others.
const Library& installedLibrary() {
    static const Library library =
        parseLibrary(testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/OBJECTS.ZZL"));
    return library;
}

TEST(InstalledLibrary, HoldsAtLeastFortyObjectsReadWhole) {
    const Library& library = installedLibrary();
    EXPECT_GE(library.entries.size(), 40u);
    EXPECT_FALSE(library.cut);
}

TEST(InstalledLibrary, EveryObjectHasItsOwnNameAndANamedProgramThatFits) {
    std::set<std::string> names;
    for (const LibraryEntry& entry : installedLibrary().entries) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
        EXPECT_LE(entry.name.size(), 41u) << entry.name << " runs into its preview";
        // An ASSERT, not an EXPECT: it leaves the test for an object without a program, since the
        // line after its parameters would then belong to the next object or lie past the end.
        ASSERT_GT(entry.programLines, 0u) << entry.name;
        const std::vector<std::string>& lines = installedLibrary().lines;
        EXPECT_TRUE(lines[entry.parameterLine + 1].starts_with('@'))
            << entry.name << ": the first line names the object";
        // Program lines follow the parameter line directly, so line k of the program, counted from
        // 1, is at parameterLine + k.
        for (size_t k = 1; k <= entry.programLines; ++k)
            EXPECT_LE(lines[entry.parameterLine + k].size(), 42u)
                << entry.name << ": " << lines[entry.parameterLine + k];

        const world::StatRecord record = libraryRecord(installedLibrary(), entry);
        // Counts the whole program with a CR for each line. Equality with the record shows that
        // libraryRecord left no line out to stay within the length field's limit.
        size_t programBytes = 0;
        for (size_t k = 1; k <= entry.programLines; ++k)
            programBytes += lines[entry.parameterLine + k].size() + 1;
        EXPECT_EQ(record.size(), world::statfield::HEADER_SIZE + programBytes) << entry.name;
        EXPECT_GT(world::statWord(record, world::statfield::CYCLE), 0)
            << entry.name << " never acts";
    }
}

// A message reaches every object whose name begins with the word it names, in any case: two
// library objects beginning with one word would both answer a message meant for one.
TEST(InstalledLibrary, EveryObjectsNameBeginsWithAWordOfItsOwn) {
    std::map<std::string, std::string> firstWords;
    const Library& library = installedLibrary();
    for (const LibraryEntry& entry : library.entries) {
        const std::string& nameLine = library.lines[entry.parameterLine + 1];
        // Starts at 1 to step over the '@'. The word ends at the first character that is neither
        // letter nor digit, so "@Red guard" gives "RED". The unsigned char casts are needed
        // because isalnum and toupper are undefined for negative values.
        size_t end = 1;
        while (end < nameLine.size() && std::isalnum(static_cast<unsigned char>(nameLine[end])))
            ++end;
        std::string word = nameLine.substr(1, end - 1);
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_FALSE(word.empty()) << entry.name;
        // emplace leaves an existing entry alone, so on a clash known still holds the earlier
        // object and the message can name both.
        const auto [known, added] = firstWords.emplace(word, entry.name);
        EXPECT_TRUE(added) << entry.name << " and " << known->second << " both answer to " << word;
    }
}

TEST(InstalledLibrary, TheColouringAcceptsEveryProgramLine) {
    const Library& library = installedLibrary();
    for (const LibraryEntry& entry : library.entries)
        for (size_t k = 1; k <= entry.programLines; ++k) {
            const std::string& line = library.lines[entry.parameterLine + k];
            EXPECT_FALSE(colourLine(line, static_cast<int>(k - 1)).rejected)
                << entry.name << ": " << line;
        }
}

}  // namespace
