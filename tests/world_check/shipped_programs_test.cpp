// The check on what this project ships and on the game's own worlds: the object library and
// the help's example programs give no finding, the two real worlds give exactly the findings
// listed (each with why it is true), and no input of the reader's fuzz corpus upsets it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "check_fixture.h"
#include "program_editor/language/help_file.h"
#include "program_editor/language/library_file.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "world/format/world_file.h"

namespace {

using namespace check_test;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<world_check::Finding> checkFile(const std::string& path) {
    return checkBytes(testing_support::readFile(path));
}

// The game's worlds beside the checkout, which a user's clone does not have.
bool haveRealWorld(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

struct RealFinding {
    Found found;
    const char* why;
};

// TOWN.ZZT, looked up board by board.
const RealFinding TOWN_FINDINGS[] = {
    {{W, "passage-without-partner", 20, 3, 0},
     "Guard Station's yellow passage leads to the Prison, whose one passage is red"},
    {{W, "passage-without-partner", 21, 37, 0},
     "the Prison's red passage leads to the Guard Station, whose one passage is yellow"},
    {{E, "missing-target", 31, 1, 17},
     "the dragon's \"#zap exit:touch\": the door is called exitdoor, and no object exit"},
    {{E, "missing-label", 32, 5, 9},
     "scooter2's \"#send maestro:stage2\": the maestro's only label is stage1"},
    {{W, "unreachable-board", 25, -1, 0},
     "board 25, \"-unused\", has no exit or passage leading to it"},
};

TEST(RealWorlds, TownGivesExactlyTheFindingsLookedUpInIt) {
    std::vector<Found> expected;
    for (const RealFinding& finding : TOWN_FINDINGS) expected.push_back(finding.found);
    SKIP_WITHOUT_WORLDS(haveRealWorld(QUILLAN_SHARED_WORLDS "/TOWN.ZZT")) << "no TOWN.ZZT";
    EXPECT_THAT(found(checkFile(QUILLAN_SHARED_WORLDS "/TOWN.ZZT")), ElementsAreArray(expected));
}

// TIMMY.ZZT's programs are two scrolls of plain text; its passages pair up and its boards are
// reached.
TEST(RealWorlds, TimmyGivesNoFinding) {
    SKIP_WITHOUT_WORLDS(haveRealWorld(QUILLAN_SHARED_WORLDS "/TIMMY.ZZT")) << "no TIMMY.ZZT";
    EXPECT_THAT(found(checkFile(QUILLAN_SHARED_WORLDS "/TIMMY.ZZT")), IsEmpty());
}

TEST(ShippedPrograms, TheObjectLibraryOnOneBoardGivesNoFinding) {
    const program_editor::Library library = program_editor::parseLibrary(
        testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/OBJECTS.ZZL"));
    ASSERT_FALSE(library.cut);
    ASSERT_GT(library.entries.size(), 10u);
    std::vector<Thing> things;
    for (size_t i = 0; i < library.entries.size(); ++i) {
        const program_editor::LibraryEntry& entry = library.entries[i];
        std::string program;
        for (size_t line = 0; line < entry.programLines; ++line)
            program += library.lines[entry.parameterLine + 1 + line] + "\n";
        things.push_back({static_cast<uint8_t>(2 + 2 * (i % 25)),
                          static_cast<uint8_t>(3 + 4 * (i / 25)), program});
    }
    for (const world_check::Finding& f : checkBytes(worldOf(things)))
        ADD_FAILURE() << f.kind << " in " << library.entries[static_cast<size_t>(f.stat - 1)].name
                      << ", line " << f.line << " \"" << f.text << "\": " << f.message;
}

// The help's examples: the runs of lines indented by two blanks whose first line is a program
// line (it starts with "#", "/", "?", ":", "'", "!", "$" or "@"), leaving out tables (a run with
// a line that aligns a column by two blanks or more) and the forms that open a command's section
// (its first run, "#put direction element"). The examples of a section are the objects of one
// board: an example of a message shows the object it goes to beside it, so each section's
// examples, together, must be whole.
bool readsAsExample(const std::vector<std::string>& run) {
    if (std::string_view("#/?:'!$@").find(run.front()[2]) == std::string_view::npos) return false;
    for (const std::string& line : run)
        if (line.find("  ", 2) != std::string::npos) return false;
    return true;
}

struct SectionExamples {
    std::string heading;
    std::vector<std::string> programs;
};

std::vector<SectionExamples> helpExamples() {
    const program_editor::HelpText help = program_editor::parseHelpText(
        testing_support::readFile(QUILLAN_SOURCE_DIR "/assets/KELPO.HLP"));
    std::vector<SectionExamples> sections(1);
    std::vector<std::string> run;
    bool commandSection = false;
    int runsInSection = 0;
    for (size_t i = 0; i <= help.lines.size(); ++i) {
        const std::string line = i < help.lines.size() ? help.lines[i] : "";
        if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ') {
            run.push_back(line);
            continue;
        }
        if (!run.empty()) {
            const bool forms = commandSection && runsInSection++ == 0;
            if (!forms && readsAsExample(run)) {
                std::string program;
                for (const std::string& kept : run) program += kept.substr(2) + "\n";
                sections.back().programs.push_back(program);
            }
            run.clear();
        }
        if (program_editor::helpLineKind(line) == program_editor::HelpLineKind::SECTION_END)
            sections.emplace_back();
        if (line.starts_with("$") && sections.back().heading.empty()) {
            sections.back().heading = line.substr(1);
            commandSection = line.starts_with("$#");
            runsInSection = 0;
        }
    }
    return sections;
}

TEST(ShippedPrograms, TheExamplesOfEachHelpSectionTogetherGiveNoFinding) {
    size_t examples = 0;
    for (const SectionExamples& section : helpExamples()) {
        if (section.programs.empty()) continue;
        std::vector<Thing> things;
        for (size_t i = 0; i < section.programs.size(); ++i)
            things.push_back({static_cast<uint8_t>(2 + 2 * i), 5, section.programs[i]});
        examples += section.programs.size();
        for (const world_check::Finding& f : checkBytes(worldOf(things)))
            ADD_FAILURE() << f.kind << " in the help's section \"" << section.heading
                          << "\", example " << f.stat << ", line " << f.line << " \"" << f.text
                          << "\": " << f.message;
    }
    EXPECT_GT(examples, 25u) << "the help's examples were found";
}

TEST(FuzzCorpus, TheCheckTakesEveryInputTheReaderTakes) {
    int worlds = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUILLAN_SOURCE_DIR "/fuzz/corpus/world_reader")) {
        const std::string bytes = testing_support::readFile(entry.path().string());
        const auto parsed = world::parseWorldFile(bytes, "IN.ZZT");
        if (!parsed) continue;
        ++worlds;
        for (const world_check::Finding& f : checkBytes(bytes)) {
            EXPECT_FALSE(f.kind.empty()) << entry.path().filename();
            EXPECT_FALSE(f.message.empty()) << entry.path().filename();
        }
    }
    EXPECT_GT(worlds, 0) << "the corpus holds worlds that parse";
}

}  // namespace
