// SKIP_WITHOUT_TOOL and SKIP_WITHOUT_WORLDS: a test whose outside need is missing is skipped, and
// in its strict mode it fails. The probes below are disabled; the test after them runs each in
// this very program, once in each mode, and reads the result.
#include "support/tool_skip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::ProgramResult;
using testing_support::runCommand;

TEST(SkipWithoutTool, DISABLED_Probe) {
    SKIP_WITHOUT_TOOL(false) << "the probe's need is missing";
    ADD_FAILURE() << "the probe ran on past its skip";
}

TEST(SkipWithoutTool, DISABLED_WorldsProbe) {
    SKIP_WITHOUT_WORLDS(false) << "the probe's need is missing";
    ADD_FAILURE() << "the probe ran on past its skip";
}

TEST(SkipWithoutTool, SkipsAndFailsOnlyInStrictMode) {
    const struct {
        const char* probe;
        std::vector<std::string> environment;
        int status;
        const char* outcome;
    } cases[] = {
        {"DISABLED_Probe", {"QUILLAN_STRICT_TOOLS"}, 0, "[  SKIPPED ]"},
        {"DISABLED_Probe", {"QUILLAN_STRICT_TOOLS=1"}, 1, "[  FAILED  ]"},
        {"DISABLED_Probe", {"QUILLAN_STRICT_TOOLS", "QUILLAN_STRICT_WORLDS=1"}, 0, "[  SKIPPED ]"},
        {"DISABLED_WorldsProbe", {"QUILLAN_STRICT_WORLDS"}, 0, "[  SKIPPED ]"},
        {"DISABLED_WorldsProbe", {"QUILLAN_STRICT_WORLDS=1"}, 1, "[  FAILED  ]"},
        {"DISABLED_WorldsProbe",
         {"QUILLAN_STRICT_WORLDS", "QUILLAN_STRICT_TOOLS=1"},
         0,
         "[  SKIPPED ]"},
    };
    for (const auto& c : cases) {
        const std::string strict = c.environment.back();
        const ProgramResult result = runCommand(
            {QUILLAN_BUILD_DIR "/tests/test_support_selftest", "--gtest_also_run_disabled_tests",
             std::string("--gtest_filter=SkipWithoutTool.") + c.probe},
            c.environment);
        EXPECT_EQ(result.status, c.status) << c.probe << " " << strict << "\n" << result.output;
        EXPECT_THAT(result.output,
                    HasSubstr(std::string(c.outcome) + " SkipWithoutTool." + c.probe))
            << strict;
        EXPECT_THAT(result.output, HasSubstr("the probe's need is missing")) << strict;
        EXPECT_THAT(result.output, Not(HasSubstr("ran on past its skip"))) << strict;
    }
}

}  // namespace
