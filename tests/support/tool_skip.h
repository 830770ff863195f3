// Skipping a test whose outside need is missing: a tool (Xvfb, tmux, nasm) or the game's worlds
// in ../shared/worlds. On a developer's machine the test is skipped with the reason. With
// QUILLAN_STRICT_TOOLS=1 in the environment (as in CI, which installs every tool) a missing tool
// is a failure as well, so a broken install cannot hide behind a row of skips; with
// QUILLAN_STRICT_WORLDS=1 (set by CI when the worlds are beside the checkout) so are missing
// worlds.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

inline bool setInEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

inline bool strictTools() {
    return setInEnvironment("QUILLAN_STRICT_TOOLS");
}

// With `strictness` set to 1, records a failure at the caller's line. Always true, so that it
// can stand in the condition of the skip macros.
inline bool failWhenStrict(const char* strictness, const char* file, int line) {
    if (setInEnvironment(strictness))
        ADD_FAILURE_AT(file, line)
            << "missing with " << strictness << "=1; the skip below says what";
    return true;
}

}  // namespace testing_support

// Ends the current test when `available` is false: a skip, which a failure comes before in
// strict mode. The stream after it is the reason, as with GTEST_SKIP.
#define SKIP_WITHOUT_TOOL(available)                                                      \
    if ((available) ||                                                                    \
        !::testing_support::failWhenStrict("QUILLAN_STRICT_TOOLS", __FILE__, __LINE__)) { \
    } else                                                                                \
        GTEST_SKIP()

// The same for the game's worlds, with QUILLAN_STRICT_WORLDS.
#define SKIP_WITHOUT_WORLDS(available)                                                     \
    if ((available) ||                                                                     \
        !::testing_support::failWhenStrict("QUILLAN_STRICT_WORLDS", __FILE__, __LINE__)) { \
    } else                                                                                 \
        GTEST_SKIP()
