// A result as a test's assertion: ASSERT_TRUE(succeeded(writeFileSafely(...))) fails with the
// reason the operation gave.
#pragma once

#include <gtest/gtest.h>

#include "platform/result.h"

namespace testing_support {

template <typename T, typename E>
::testing::AssertionResult succeeded(const platform::Result<T, E>& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.error().what;
}

}  // namespace testing_support
