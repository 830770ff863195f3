// Skipping a test whose outside tool (Xvfb, tmux, nasm) is missing. On a developer's machine the
// test is skipped with the reason; with QUILLAN_STRICT_TOOLS=1 in the environment (as in CI,
// which installs every tool) the missing tool is a failure, so a broken install cannot hide
// behind a row of skips.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

inline bool strictTools() {
    const char* value = std::getenv("QUILLAN_STRICT_TOOLS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace testing_support

// Ends the current test when `available` is false: a skip, or a failure in strict mode. The
// stream after it is the reason, as with GTEST_SKIP.
#define SKIP_WITHOUT_TOOL(available)                                                               \
    if (available) {                                                                               \
    } else                                                                                         \
        return ::testing::internal::AssertHelper(                                                  \
                   ::testing_support::strictTools() ? ::testing::TestPartResult::kFatalFailure     \
                                                    : ::testing::TestPartResult::kSkip,            \
                   __FILE__, __LINE__,                                                             \
                   ::testing_support::strictTools() ? "a tool is missing (QUILLAN_STRICT_TOOLS=1)" \
                                                    : "") = ::testing::Message()
