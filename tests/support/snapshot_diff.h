// Comparing snapshots (two screens, two byte strings) so that a failure says where they
// differ: the first differing rows or offsets, never a wall of 2000 cells or 4000 bytes.
// Use as EXPECT_TRUE(sameScreen(expected, actual)) or EXPECT_TRUE(sameBytes(expected, actual)).
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/text_display.h"

namespace testing_support {

// How many differing rows or offsets a failure lists before it only counts the rest.
constexpr int DIFFERENCES_SHOWN = 4;

// Success when the pages are equal cell for cell; otherwise a message naming each of the first
// differing rows with its first differing column, both cells, and the row's text on each side.
::testing::AssertionResult sameScreen(const platform::Page& expected, const platform::Page& actual);

// Success when the strings are equal byte for byte; otherwise a message with both lengths and
// the first differing offsets (decimal and hex) with the byte on each side.
::testing::AssertionResult sameBytes(std::string_view expected, std::string_view actual);

}  // namespace testing_support
