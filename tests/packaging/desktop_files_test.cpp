// The desktop entry, the AppStream metadata and the MIME types the build makes: the
// desktop's own validators accept them, they name each other and what the install puts in
// place, and the MIME database made of them knows a world written by the editor by its first
// bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const fs::path SHARE = QUILLAN_BUILD_DIR "/share";

// The one file of the folder with the extension: the entry and the metadata are named after
// the program's desktop id.
fs::path onlyFile(const fs::path& folder, const std::string& extension) {
    fs::path found;
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            found = entry.path();
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << folder << " *" << extension;
    return found;
}

fs::path desktopEntry() {
    return onlyFile(SHARE / "applications", ".desktop");
}
fs::path metainfo() {
    return onlyFile(SHARE / "metainfo", ".metainfo.xml");
}

// The keys of the entry's [Desktop Entry] group.
std::map<std::string, std::string> entryKeys(const fs::path& entry) {
    std::map<std::string, std::string> keys;
    std::istringstream in(readFile(entry.string()));
    for (std::string line; std::getline(in, line);)
        if (const size_t equals = line.find('='); equals != std::string::npos && line[0] != '#')
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    return keys;
}

bool toolAvailable(const std::string& tool) {
    return runCommand({"sh", "-c", "command -v \"$0\"", tool}).status == 0;
}

TEST(DesktopFiles, TheDesktopsValidatorsAcceptTheEntryAndTheMetadata) {
    SKIP_WITHOUT_TOOL(toolAvailable("desktop-file-validate")) << "desktop-file-utils is missing";
    SKIP_WITHOUT_TOOL(toolAvailable("appstreamcli")) << "appstream is missing";
    const ProgramResult entry = runCommand({"desktop-file-validate", desktopEntry().string()});
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_THAT(entry.output, IsEmpty()) << "hints are given for what is not wrong but could be";
    const ProgramResult metadata =
        runCommand({"appstreamcli", "validate", "--no-net", metainfo().string()});
    EXPECT_EQ(metadata.status, 0) << metadata.output;
}

TEST(DesktopFiles, TheEntryTheMetadataAndTheMimeTypesNameEachOtherAndTheInstalledFiles) {
    const fs::path entry = desktopEntry();
    const auto keys = entryKeys(entry);
    const std::string metadata = readFile(metainfo().string());
    const std::string mime = readFile((SHARE / "mime/packages/quillan.xml").string());

    // The window editor through the launcher, which lies in bin/ as when installed, with
    // options the editor has and the world as one file name.
    std::istringstream command(keys.at("Exec"));
    std::vector<std::string> words;
    for (std::string word; command >> word;) words.push_back(word);
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words.front(), keys.at("TryExec"));
    EXPECT_TRUE(fs::exists(QUILLAN_BUILD_DIR "/bin/" + words.front())) << words.front();
    EXPECT_EQ(words.back(), "%f");
    const std::string help = runQuillan({"--help"}).output;
    for (size_t i = 1; i + 1 < words.size(); ++i)
        EXPECT_TRUE(std::regex_search(help, std::regex("[ [|]" + words[i] + "[ \\]\n]")))
            << words[i] << " is no option of the editor";
    EXPECT_NE(std::find(words.begin(), words.end(), "--window"), words.end());

    EXPECT_THAT(metadata, HasSubstr("<id>" + entry.stem().string() + "</id>"));
    EXPECT_THAT(metadata, HasSubstr("<launchable type=\"desktop-id\">" + entry.filename().string() +
                                    "</launchable>"));
    EXPECT_THAT(metadata, HasSubstr("<icon type=\"stock\">" + keys.at("Icon") + "</icon>"));
    for (const char* size : {"16x16", "32x32", "48x48", "256x256"})
        EXPECT_TRUE(
            fs::exists(SHARE / "icons/hicolor" / size / "apps" / (keys.at("Icon") + ".png")))
            << size;

    // Each type the entry opens is one the MIME file defines and the metadata provides.
    std::istringstream types(keys.at("MimeType"));
    int count = 0;
    for (std::string type; std::getline(types, type, ';'); ++count) {
        EXPECT_THAT(mime, HasSubstr("<mime-type type=\"" + type + "\">"));
        EXPECT_THAT(metadata, HasSubstr("<mediatype>" + type + "</mediatype>"));
    }
    EXPECT_EQ(count, 1) << "worlds: the editor opens no board file as a world";
}

// The bytes update-mime-database made of the world type's magic: "[PRIORITY:TYPE]" and then
// ">OFFSET=" with the value's length as two bytes, big-endian, and the value.
std::string worldMagic(const std::string& magic) {
    const std::string heading = ":application/x-zzt-world]\n>0=";
    const size_t at = magic.find(heading);
    if (at == std::string::npos || at + heading.size() + 2 > magic.size()) return {};
    const size_t start = at + heading.size();
    const size_t length =
        static_cast<uint8_t>(magic[start]) * 256 + static_cast<uint8_t>(magic[start + 1]);
    return magic.substr(start + 2, length);
}

TEST(DesktopFiles, TheMimeDatabaseKnowsWorldsByNameAndByTheBytesTheEditorWritesFirst) {
    SKIP_WITHOUT_TOOL(toolAvailable("update-mime-database")) << "shared-mime-info is missing";
    TempDir dir;
    fs::create_directories("mime/packages");
    fs::copy_file(SHARE / "mime/packages/quillan.xml", "mime/packages/quillan.xml");
    const ProgramResult made = runCommand({"update-mime-database", "mime"});
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string globs = readFile("mime/globs2");
    EXPECT_THAT(globs, HasSubstr(":application/x-zzt-world:*.zzt\n"));
    EXPECT_THAT(globs, HasSubstr(":application/x-zzt-board:*.brd\n"));

    const ProgramResult saved = runHeadless("<Esc>S<Enter>", {"&SAMPLE.ZZT"});
    ASSERT_EQ(saved.status, 3) << saved.output;
    const std::string world = readFile("SAMPLE.ZZT");
    ASSERT_GE(world.size(), 2u);
    EXPECT_EQ(worldMagic(readFile("mime/magic")), world.substr(0, 2));
}

}  // namespace
