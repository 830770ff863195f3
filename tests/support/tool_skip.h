// Skipping a test whose outside need is missing: a tool (Xvfb, tmux, nasm) or the game's worlds
// in ../shared/worlds. On a developer's machine the test is skipped with the reason; with
// QUILLAN_STRICT_TOOLS=1 in the environment (as in CI, which installs every tool and has the
// worlds) the missing need is a failure as well, so a broken install cannot hide behind a row
// of skips.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

inline bool strictTools() {
    const char* value = std::getenv("QUILLAN_STRICT_TOOLS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// In strict mode, records a failure at the caller's line. Always true, so that it can stand in
// the condition of SKIP_WITHOUT_TOOL.
inline bool failWhenStrict(const char* file, int line) {
    if (strictTools())
        ADD_FAILURE_AT(file, line) << "missing in strict mode (QUILLAN_STRICT_TOOLS=1); the "
                                      "skip below says what";
    return true;
}

}  // namespace testing_support

// Ends the current test when `available` is false: a skip, which a failure comes before in
// strict mode. The stream after it is the reason, as with GTEST_SKIP.
#define SKIP_WITHOUT_TOOL(available)                                             \
    if ((available) || !::testing_support::failWhenStrict(__FILE__, __LINE__)) { \
    } else                                                                       \
        GTEST_SKIP()
