/*
 * Checks how a settings text is parsed, where the settings file is looked for, and what reading an
 * absent file gives. Parsing and reading return the settings and report bad lines through a list
 * the caller passes in, so the tests look at both. The path depends on environment variables,
 * which are set for one scope at a time.
 */
#include "platform/user_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::parseUserSettings;

TEST(UserSettings, ReadsTheMouseSettingAndLeavesOutWhatItCannotRead) {
    struct Case {
        const char* text;
        bool mouse;
        std::vector<std::string> problems;
    };
    // A bad line is reported by its 1-based number and skipped, and the lines after it still
    // count: "mouse = no" changes nothing, then "mouse = off" turns the mouse off.
    const Case cases[] = {
        {"", true, {}},
        {"mouse = off\n", false, {}},
        {"  mouse=off  \r\nmouse = on", true, {}},  // the last one counts
        {"# mouse = off\n\n\tmouse\t=\toff\t\n", false, {}},
        {"mouse = no\nmouse = off\n", false, {"line 1: mouse is on or off"}},
        {"mouse off\n", true, {"line 1: not a setting (name = value)"}},
        {"\nwheel = on\nmouse = off", false, {"line 2: no setting is called \"wheel\""}},
    };
    for (const Case& c : cases) {
        // A fresh list for each text, so that one case's problems cannot show up in the next.
        std::vector<std::string> problems;
        EXPECT_EQ(parseUserSettings(c.text, problems).mouse, c.mouse) << c.text;
        EXPECT_EQ(problems, c.problems) << c.text;
    }
}

TEST(UserSettings, LiveInTheConfigurationFolder) {
    {
        // The ".." is resolved before the path is given out: /etc/../home becomes /home.
        sdl_testing::ScopedEnv config("XDG_CONFIG_HOME", "/etc/../home/u/conf");
        EXPECT_EQ(platform::userSettingsPath(), "/home/u/conf/quillan/settings");
    }
    sdl_testing::ScopedEnv relative("XDG_CONFIG_HOME", "conf");  // not absolute: left out
    sdl_testing::ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(platform::userSettingsPath(), "/home/u/.config/quillan/settings");
    // With a relative XDG_CONFIG_HOME and no HOME there is no folder left to use, and the path is
    // empty.
    sdl_testing::ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(platform::userSettingsPath(), "");
}

TEST(UserSettings, AMissingFileGivesTheDefaults) {
    testing_support::TempDir dir;
    std::vector<std::string> problems;
    EXPECT_TRUE(platform::readUserSettings(dir.path() + "/none", problems).mouse);
    // The empty path userSettingsPath may give counts as a missing file, not as a problem.
    EXPECT_TRUE(platform::readUserSettings("", problems).mouse);
    EXPECT_TRUE(problems.empty());
}

}  // namespace
