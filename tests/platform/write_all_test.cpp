/*
 * Sends data through real pipes and checks both the result and the bytes that arrive. In the
 * transfer tests a second thread drains the pipe while the main thread writes, because the data is
 * larger than the pipe and a lone writer would wait forever. The failure test uses pipe ends that
 * are closed and checks the reason left in errno.
 */
#include "platform/write_all.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string patterned(size_t length) {
    std::string bytes(length, '\0');
    // The second term shifts the pattern as it goes on: without it, byte 256 would equal byte 0,
    // but it is 3328 + 1, cut to 1. A lost or misplaced block therefore shows.
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 13 + i / 251);
    return bytes;
}

TEST(WriteAll, GoesOnAfterShortWritesUntilEveryByteIsWritten) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Far more than a pipe holds, so the writes come back short until the reader drains it.
    const std::string bytes = patterned(1 << 20);
    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t got;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<size_t>(got));
    });
    const bool written = platform::writeAll(fds[1], bytes);
    // The reader's loop ends when read returns 0, which needs the write end closed; a join before
    // this would never return.
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_TRUE(written);
    EXPECT_EQ(received.size(), bytes.size());
    EXPECT_TRUE(received == bytes) << "the bytes arrive whole and in order";
}

// More parts than one call takes (IOV_MAX), through a pipe whose writes come back short in the
// middle of parts: every byte arrives, in order.
TEST(WriteAll, PartsGoOutWholeAndInOrderThroughShortWritesAndManyCalls) {
    std::vector<std::string> kept;
    // The lengths run 0, 97, 194 up to 970 and start again, so empty parts are mixed in with the
    // others.
    for (size_t part = 0; part < 3000; ++part) kept.push_back(patterned(part % 11 * 97));
    // The views point into the strings of kept, which must stay unchanged until the write is done.
    const std::vector<std::string_view> parts(kept.begin(), kept.end());
    std::string expected;
    for (const std::string& part : kept) expected += part;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string received;
    std::thread reader([&] {
        char buffer[1000];
        ssize_t got;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<size_t>(got));
    });
    const bool written = platform::writeAllParts(fds[1], parts);
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_TRUE(written);
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the bytes arrive whole and in order";
}

TEST(WriteAll, ReportsAFailedWriteWithItsReason) {
    // By default a write to a pipe without a reader raises SIGPIPE and ends the whole test
    // program; ignored, it fails with EPIPE instead.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);  // nobody reads
    errno = 0;
    EXPECT_FALSE(platform::writeAll(fds[1], "lost"));
    EXPECT_EQ(errno, EPIPE);
    close(fds[1]);
    EXPECT_FALSE(platform::writeAll(fds[1], "closed"));
    EXPECT_EQ(errno, EBADF);
    // Succeeds even on the closed descriptor, since there is no byte that could fail.
    EXPECT_TRUE(platform::writeAll(fds[1], "")) << "nothing to write is written";
    const std::vector<std::string_view> parts = {"some", "parts"};
    EXPECT_FALSE(platform::writeAllParts(fds[1], parts));
    EXPECT_EQ(errno, EBADF);
    // The handler belongs to the whole process, so the old one is put back for the tests that
    // follow.
    std::signal(SIGPIPE, oldHandler);
}

}  // namespace
