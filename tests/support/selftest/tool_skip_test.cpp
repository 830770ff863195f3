// SKIP_WITHOUT_TOOL: a test whose outside need is missing is skipped, and in strict mode it fails.
// The probe below is disabled; the test after it runs it in this very program, once in each
// mode, and reads the result.
#include "support/tool_skip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

TEST(SkipWithoutTool, SkipsAndFailsOnlyInStrictMode) {
    const struct {
        const char* strict;
        int status;
        const char* outcome;
    } cases[] = {{"QUILLAN_STRICT_TOOLS", 0, "[  SKIPPED ] SkipWithoutTool.DISABLED_Probe"},
                 {"QUILLAN_STRICT_TOOLS=1", 1, "[  FAILED  ] SkipWithoutTool.DISABLED_Probe"}};
    for (const auto& c : cases) {
        const ProgramResult result = runCommand(
            {QUILLAN_BUILD_DIR "/tests/test_support_selftest", "--gtest_also_run_disabled_tests",
             "--gtest_filter=SkipWithoutTool.DISABLED_Probe"},
            {c.strict});
        EXPECT_EQ(result.status, c.status) << c.strict << "\n" << result.output;
        EXPECT_THAT(result.output, HasSubstr(c.outcome)) << c.strict;
        EXPECT_THAT(result.output, HasSubstr("the probe's need is missing")) << c.strict;
        EXPECT_THAT(result.output, Not(HasSubstr("ran on past its skip"))) << c.strict;
    }
}

}  // namespace
