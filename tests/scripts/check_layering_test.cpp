// scripts/check-layering on a small source tree of its own: a core, a pure model above it, a
// screen above that, and the link graph CMake would write. The tree as made keeps to its table;
// each case plants one breach and the check must fail on it, naming it. The project's own tree
// is checked by the test Layering, registered in tests/CMakeLists.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;

// Builds a small source tree in a temporary folder, runs the layering script on it and compares
// the exit status and the output. A tree has three parts that must agree: the table in its README,
// the include lines of its files and the link graph in its build folder. The constants below agree
// with each other, and a breach puts them out of step. The script is expected to end with 0 for a
// tree that keeps to its table, 1 for a breach and 2 when there is no table to check against.
const std::string CHECK = QUILLAN_SOURCE_DIR "/scripts/check-layering";

// Kept apart from the rows, so a case can add or change a row and still get a whole table from
// writeTree.
const std::string TABLE_HEADER =
    "| folder | library | kind | builds on | what it holds |\n|---|---|---|---|---|\n";
// The kind decides what a row may do: in the cases below a pure library may not include
// platform/machine.h or build on screens, and a screens library may not include a host header,
// while the backend `host` includes <unistd.h> and passes. `screen` and `other` both build on
// `model` but not on each other, which the sideways include needs.
const std::string ROWS =
    "| `platform` | `platform` | core | — | the machine |\n"
    "| `model` | `model` | pure | `platform` | the model |\n"
    "| `screen` | `screen` | screens | `model` | the screens |\n"
    "| `other` | `other` | screens | `model` | more screens |\n"
    "| `host` | `host` | backend | `platform`, SDL2 | a backend |\n";
// The source and link lines after a target line belong to that target. The order matters to the
// cases: test_model comes last, so a link line added at the end becomes one of its links, and
// equal link lines are told apart by the target line that follows them. SOURCE stands for the root
// of the tree, which is known only when writeTree runs.
const std::string GRAPH =
    "target quillan_platform STATIC_LIBRARY\n"
    "target quillan_model STATIC_LIBRARY\nlink quillan_platform\n"
    "target quillan_screen STATIC_LIBRARY\nlink quillan_model\n"
    "target quillan_other STATIC_LIBRARY\nlink quillan_model\n"
    "target quillan_host STATIC_LIBRARY\nlink quillan_platform\nlink SDL2::SDL2\n"
    "target fuzz_model EXECUTABLE\nsource SOURCE/fuzz/model.cpp\nlink quillan_model\n"
    "target quillan_test_core STATIC_LIBRARY\nlink quillan_platform\n"
    "target quillan_test_support STATIC_LIBRARY\nlink quillan_test_core\nlink quillan_screen\n"
    "target test_model EXECUTABLE\nsource SOURCE/tests/model/model_test.cpp\n"
    "link quillan_model\nlink quillan_test_core\n";

// The tree keeps to its table: each library includes only what is below it.
void writeTree(const std::string& rows = ROWS, const std::string& graph = GRAPH) {
    // Text follows the table, so the script has to see where the rows end instead of reading on to
    // the end of the README.
    writeFile("README.md", "# Tree\n\n" + TABLE_HEADER + rows + "\nAfter the table.\n");
    for (const char* folder : {"src/platform", "src/model", "src/screen", "src/other", "src/host",
                               "fuzz", "tests/model", "build"})
        fs::create_directories(folder);
    writeFile("src/platform/machine.h", "#pragma once\n");
    writeFile("src/platform/cell.h", "#pragma once\n");
    writeFile("src/model/model.h",
              "#pragma once\n#include <string>\n#include \"platform/cell.h\"\n");
    writeFile("src/model/model.cpp", "#include \"model/model.h\"\n");
    // The row of `screen` names only `model`, yet this header also includes one of `platform`:
    // what a library reaches through the ones it builds on must pass too.
    writeFile("src/screen/screen.h",
              "#pragma once\n#include \"model/model.h\"\n#include \"platform/machine.h\"\n");
    writeFile("src/other/other.cpp", "#include \"model/model.h\"\n");
    writeFile("src/host/host.cpp", "#include <unistd.h>\n#include \"platform/machine.h\"\n");
    writeFile("fuzz/model.cpp", "#include \"model/model.h\"\n");
    writeFile("tests/model/model_test.cpp", "#include \"model/model.h\"\n");
    std::string resolved = graph;
    // Only the 6 letters of SOURCE are replaced and the slash stays: in /tmp/t,
    // SOURCE/fuzz/model.cpp becomes /tmp/t/fuzz/model.cpp.
    for (size_t at; (at = resolved.find("SOURCE/")) != std::string::npos;)
        resolved.replace(at, 6, fs::current_path().string());
    writeFile("build/link_graph.txt", resolved);
}

ProgramResult check() {
    return runCommand({CHECK, "--source", ".", "build"});
}

// Keeps what writeTree wrote and adds to its end, so the new include is the only difference from
// the passing tree.
void append(const std::string& path, const std::string& text) {
    writeFile(path, readFile(path) + text);
}

TEST(CheckLayering, ATreeThatKeepsToItsTablePasses) {
    TempDir dir;
    writeTree();
    const ProgramResult result = check();
    EXPECT_EQ(result.status, 0) << result.output;
    // The number counts the rows of ROWS, so a row added there changes this text as well.
    EXPECT_THAT(result.output, HasSubstr("5 libraries and their programs keep to the table"));
}

TEST(CheckLayering, ARowTheBuildLeavesOutOnPurposePasses) {
    TempDir dir;
    // The absent line is what excuses the row: the same kind of row without it is the breach "a
    // row without its library".
    writeTree(ROWS + "| `page` | `page` | backend | `platform` | another host's backend |\n",
              GRAPH + "absent quillan_page\n");
    fs::create_directories("src/page");
    writeFile("src/page/page.cpp", "#include \"platform/machine.h\"\n");
    const ProgramResult result = check();
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST(CheckLayering, AFolderOfAProgramsOwnSourcesNeedsNoRow) {
    TempDir dir;
    // The folder src/model/make passes because a program's target lists its source. The breach
    // with src/extra is the opposite case, a folder of code that no target mentions.
    writeTree(ROWS, GRAPH +
                        "target make_model EXECUTABLE\nsource SOURCE/src/model/make/make.cpp\n"
                        "link quillan_model\n");
    fs::create_directories("src/model/make");
    writeFile("src/model/make/make.cpp", "#include \"model/model.h\"\n");
    const ProgramResult result = check();
    EXPECT_EQ(result.status, 0) << result.output;
}

// One way to break the tree: `what` names the case and, with its other characters replaced, the
// test; `plant` makes the change in the current folder; `message` is a part of the output that
// must appear.
struct Breach {
    const char* what;
    std::function<void()> plant;
    const char* message;
};

void PrintTo(const Breach& breach, std::ostream* out) {
    *out << breach.what;
}

class CheckLayeringBreach : public ::testing::TestWithParam<Breach> {};

TEST_P(CheckLayeringBreach, FailsAndNamesIt) {
    TempDir dir;
    writeTree();
    // Runs on the finished tree, so a breach can either append to a file or call writeTree again,
    // which writes the files anew with other rows or another graph.
    GetParam().plant();
    const ProgramResult result = check();
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_THAT(result.output, HasSubstr(GetParam().message));
}

// The text with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // When `from` is not in the text, find gives npos and replace throws std::out_of_range. A
    // breach that no longer matches its constant therefore fails loudly instead of checking an
    // unchanged tree.
    text.replace(text.find(from), from.size(), to);
    return text;
}
std::string graphWith(const std::string& from, const std::string& to) {
    return replaced(GRAPH, from, to);
}

// Each message names both the offender and the rule, so a case cannot pass because the script
// failed over something else. The lambdas read ROWS and GRAPH when the test runs, not when this
// array is made.
const Breach BREACHES[] = {
    {"an include up", [] { append("src/model/model.cpp", "#include \"screen/screen.h\"\n"); },
     "src/model/model.cpp includes screen/screen.h of screen, which model does not build on"},
    {"an include sideways", [] { append("src/other/other.cpp", "#include \"screen/screen.h\"\n"); },
     "src/other/other.cpp includes screen/screen.h of screen, which other does not build on"},
    {"a link up",
     [] {
         // Two targets before this one and others after it have similar link lines; with the
         // following target line included, the match is the link of quillan_model alone.
         writeTree(ROWS, graphWith("link quillan_platform\ntarget quillan_screen",
                                   "link quillan_screen\ntarget quillan_screen"));
     },
     "model links quillan_screen, which it does not build on"},
    {"a library it links that its row does not name",
     [] {
         // The graph has the CMake target SDL2::SDL2, while a row and the message say just SDL2,
         // as in the row of `host`.
         writeTree(ROWS, graphWith("link quillan_platform\ntarget quillan_screen",
                                   "link SDL2::SDL2\ntarget quillan_screen"));
     },
     "model links SDL2, which its row does not name"},
    {"a pure library that needs the Machine",
     [] { append("src/model/model.h", "#include \"platform/machine.h\"\n"); },
     "src/model/model.h includes platform/machine.h: the pure library model needs no Machine"},
    {"a host header outside the core and the backends",
     [] { append("src/screen/screen.h", "#include <filesystem>\n"); },
     "src/screen/screen.h includes the host header <filesystem>"},
    {"a pure library built on screens",
     [] { writeTree(replaced(ROWS, "| pure | `platform` |", "| pure | `screen` |")); },
     "model (pure) builds on screen (screens)"},
    {"a folder of code without a row",
     [] {
         fs::create_directories("src/extra");
         writeFile("src/extra/extra.h", "#pragma once\n");
     },
     "src/extra has code but no row"},
    {"a row without its library",
     [] { writeTree(ROWS + "| `gone` | `gone` | pure | `platform` | nothing |\n"); },
     "the row of gone has no library quillan_gone in the build"},
    {"a library of the build without a row",
     [] {
         // The file new.cpp is never written, so the graph alone must give this library away.
         writeTree(ROWS,
                   GRAPH + "target quillan_new STATIC_LIBRARY\nsource SOURCE/src/new/new.cpp\n");
     },
     "the library quillan_new has no row"},
    {"a fuzz target that links screens",
     [] {
         // The target line of quillan_test_core follows fuzz_model, which makes this the link of
         // fuzz_model and not that of quillan_other.
         writeTree(ROWS, graphWith("link quillan_model\ntarget quillan_test_core",
                                   "link quillan_screen\ntarget quillan_test_core"));
     },
     "fuzz_model links screen: the fuzz target links pure libraries and the core alone"},
    {"a pure library's test that links the editor's test support",
     [] { writeTree(ROWS, GRAPH + "link quillan_test_support\n"); },
     "test_model links quillan_test_support: the test of the pure library model links pure "
     "libraries and the core alone"},
    {"a source compiled into a program by hand",
     [] {
         // fuzz_model keeps its own source and gains one that belongs to quillan_model, which it
         // should get by linking.
         writeTree(ROWS,
                   graphWith("source SOURCE/fuzz/model.cpp\n",
                             "source SOURCE/fuzz/model.cpp\nsource SOURCE/src/model/model.cpp\n"));
     },
     "fuzz_model compiles src/model/model.cpp by hand"},
    {"a library outside src/ that includes what it does not link",
     [] {
         // With no row to go by, the links in the graph say what the helper builds on: `model`
         // directly and `platform` through it, but not `screen`.
         writeTree(ROWS, GRAPH +
                             "target quillan_helper STATIC_LIBRARY\n"
                             "source SOURCE/helper/helper.cpp\nlink quillan_model\n");
         fs::create_directories("helper");
         writeFile("helper/helper.cpp", "#include \"screen/screen.h\"\n");
     },
     "helper/helper.cpp includes screen/screen.h of screen, which quillan_helper does not build "
     "on"},
    {"a program that includes what it does not link",
     [] { append("fuzz/model.cpp", "#include \"screen/screen.h\"\n"); },
     "fuzz/model.cpp includes screen/screen.h of screen, which fuzz_model does not build on"},
};

INSTANTIATE_TEST_SUITE_P(Trees, CheckLayeringBreach, ::testing::ValuesIn(BREACHES),
                         [](const ::testing::TestParamInfo<Breach>& info) {
                             std::string name = info.param.what;
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, and each name must differ: "an include up" becomes
                             // an_include_up.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(CheckLayering, ATreeWithoutATableCannotBeChecked) {
    TempDir dir;
    writeTree();
    // Written over the README of a tree that is otherwise in order, so only the lack of a table
    // can cause the status 2.
    writeFile("README.md", "# Tree\n\nNo table here.\n");
    const ProgramResult result = check();
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_THAT(result.output, HasSubstr("has no table of libraries"));
}

}  // namespace
