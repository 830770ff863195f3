/*
 * Checks the file name proposed for an unnamed world against folders prepared in different ways.
 * Each case gets a temporary folder, fills it by relative names and compares the one name that
 * comes back.
 */
#include "world/untitled_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(UntitledFileName, IsTheFirstNameAtWhichNothingStands) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* name;
    } cases[] = {
        {"an empty folder", [] {}, "UNTITLED.ZZT"},
        {"a world of that name", [] { writeFile("UNTITLED.ZZT", "w"); }, "UNTITLE2.ZZT"},
        {"in another case", [] { writeFile("untitled.zzt", "w"); }, "UNTITLE2.ZZT"},
        {"a folder", [] { fs::create_directory("UNTITLED.ZZT"); }, "UNTITLE2.ZZT"},
        {"a dangling link", [] { fs::create_symlink("GONE.ZZT", "UNTITLED.ZZT"); }, "UNTITLE2.ZZT"},
        {"a gap in the numbers",
         [] {
             writeFile("UNTITLED.ZZT", "w");
             writeFile("UNTITLE2.ZZT", "w");
             writeFile("UNTITLE4.ZZT", "w");
         },
         "UNTITLE3.ZZT"},
        {"every one-digit name",
         [] {
             writeFile("UNTITLED.ZZT", "w");
             // Together with UNTITLED this takes all names with one digit. The next number needs
             // two, so another letter gives way and the name stays at eight characters: UNTITLE9,
             // then UNTITL10.
             for (char digit = '2'; digit <= '9'; ++digit)
                 writeFile(std::string("UNTITLE") + digit + ".ZZT", "w");
         },
         "UNTITL10.ZZT"},
    };
    for (const auto& c : cases) {
        // Made before arrange and removed at the end of the round, so no file reaches the next
        // case.
        TempDir dir;
        c.arrange();
        EXPECT_EQ(world::untitledFileName(), c.name) << c.what;
    }
}

}  // namespace
