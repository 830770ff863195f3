// The manual pages against the programs they describe: every option `quillan --help` lists and
// no other, every tool, every kind of finding the check reports, the options the launcher
// passes on with their values; and the built pages read through man without a warning.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "world_check/world_check.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::ContainerEq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string QUILLAN_PAGE = QUILLAN_SOURCE_DIR "/packaging/quillan.1.scd";
const std::string KELPO_PAGE = QUILLAN_SOURCE_DIR "/packaging/kelpo.1.scd";

// The page's text without scdoc's marks for bold and underline, and without its escapes.
std::string plainText(const std::string& page) {
    std::string text;
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\\' && i + 1 < page.size()) {
            text += page[++i];
            continue;
        }
        if (page[i] != '*') text += page[i];
    }
    return text;
}

// The words that stand for options: "--name" or "-x", not inside a word ("built-in").
std::set<std::string> optionsIn(const std::string& text) {
    static const std::regex OPTION(R"((^|[^A-Za-z0-9_-])(--?[a-z][a-z0-9-]*))");
    std::set<std::string> options;
    for (std::sregex_iterator it(text.begin(), text.end(), OPTION), end; it != end; ++it)
        options.insert((*it)[2]);
    return options;
}

std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern, std::regex::multiline);
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        found.insert((*it)[1]);
    return found;
}

std::string help() {
    const ProgramResult result = runQuillan({"--help"});
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

TEST(ManualPages, TheEditorsPageNamesEveryOptionAndToolOfTheHelpAndNoOther) {
    const std::string usage = help();
    const std::string page = plainText(readFile(QUILLAN_PAGE));
    ASSERT_FALSE(page.empty());
    EXPECT_THAT(optionsIn(page), ContainerEq(optionsIn(usage)));
    // The tools: the usage lines "quillan TOOL WORLD.ZZT", and a section of the page each.
    const std::set<std::string> tools = matches(usage, R"(^(?:Usage:)? +quillan ([a-z]+)\b)");
    EXPECT_THAT(tools, ::testing::Not(IsEmpty()));
    EXPECT_THAT(matches(page, R"(^## quillan ([a-z]+)$)"), ContainerEq(tools));
}

TEST(ManualPages, TheEditorsPageNamesEveryKindOfFindingOfTheCheck) {
    const std::string page = readFile(QUILLAN_PAGE);
    for (const char* kind : world_check::FINDING_KINDS)
        EXPECT_NE(page.find("*" + std::string(kind) + "*"), std::string::npos) << kind;
}

// The launcher keeps an option's file name with the option; its page must say which they are,
// and they must be options of the editor.
TEST(ManualPages, TheLaunchersPageNamesTheOptionsItPassesOnWithTheirValues) {
    const std::string launcher = readFile(QUILLAN_SOURCE_DIR "/src/shell/kelpo.sh");
    std::smatch line;
    ASSERT_TRUE(
        std::regex_search(launcher, line, std::regex(R"(\n *(--[a-z-]+( \| --[a-z-]+)*)\))")))
        << "the launcher's case of the options that take a value";
    const std::set<std::string> withValues = optionsIn(line[1].str());
    const std::set<std::string> editorOptions = optionsIn(help());
    const std::string page = readFile(KELPO_PAGE);
    for (const std::string& option : withValues) {
        EXPECT_TRUE(editorOptions.count(option)) << option << " is no option of the editor";
        EXPECT_NE(page.find("*" + option + "*"), std::string::npos) << option;
    }
}

// scdoc accepts text that roff then reads wrongly; man says so with --warnings.
TEST(ManualPages, TheBuiltPagesReadThroughManWithoutAWarning) {
    const ProgramResult man = runCommand({"man", "--version"});
    SKIP_WITHOUT_TOOL(man.status == 0) << "man is not installed";
    TempDir dir;
    for (const std::string page : {"quillan", "kelpo"}) {
        const std::string built = QUILLAN_BUILD_DIR "/share/man/man1/" + page + ".1.gz";
        SKIP_WITHOUT_TOOL(fs::exists(built)) << "scdoc is not installed: no " << built;
        const ProgramResult text = runCommand(
            {"sh", "-c", "man --warnings -l \"$0\" 2>warnings.txt", built}, {"MANPAGER=cat"});
        EXPECT_EQ(text.status, 0) << text.output;
        EXPECT_THAT(text.output, HasSubstr(page + " - ")) << "the NAME line";
        EXPECT_THAT(readFile("warnings.txt"), IsEmpty()) << page;
    }
}

}  // namespace
