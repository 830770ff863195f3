/*
 * Each function repeats its system call until nothing is left, and turns a count of zero into an
 * error so that the loop cannot spin. The plain one shortens its view; the other steps through
 * iovec entries pointing into the caller's bytes, which must stay valid until it returns.
 */
#include "platform/write_all.h"

#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;  // no progress and no reason given
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool writeAllParts(int fd, std::span<const std::string_view> parts) {
    std::vector<iovec> pending;
    pending.reserve(parts.size());
    for (const std::string_view part : parts)
        if (!part.empty()) pending.push_back({const_cast<char*>(part.data()), part.size()});
    size_t first = 0;
    while (first < pending.size()) {
        // One writev takes at most IOV_MAX entries, so a longer list goes out in several rounds.
        const int count = static_cast<int>(std::min<size_t>(pending.size() - first, IOV_MAX));
        ssize_t written = writev(fd, pending.data() + first, count);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;  // no progress and no reason given
        if (written <= 0) return false;
        // Past the parts written whole, into the one written in part.
        for (; written > 0; ++first) {
            iovec& part = pending[first];
            // With parts of 5 and 8 bytes and 7 written, the first is passed whole, and the second
            // now starts 2 bytes in with 6 left.
            if (static_cast<size_t>(written) < part.iov_len) {
                part.iov_base = static_cast<char*>(part.iov_base) + written;
                part.iov_len -= static_cast<size_t>(written);
                break;
            }
            written -= static_cast<ssize_t>(part.iov_len);
        }
    }
    return true;
}

}  // namespace platform
