/*
 * Compares secondsSinceLocalMidnight with the C library's local time, then reads it again after a
 * short sleep to see fractions advance.
 */
#include "platform/local_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

TEST(LocalClockTest, CountsSecondsSinceLocalMidnightWithFractions) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    const double first = platform::secondsSinceLocalMidnight();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const double second = platform::secondsSinceLocalMidnight();
    if (second < first) GTEST_SKIP() << "midnight passed during the test";
    // std::time drops the fraction, so up to a second of difference is normal; the rest allows for
    // delay between the reads.
    EXPECT_NEAR(first, expected, 1.5);
    EXPECT_GE(second - first, 0.05);  // fractions, not whole seconds
    EXPECT_LT(second - first, 1.0);
}

}  // namespace
