// Writing every byte to an open file descriptor: the one loop that survives short writes and
// interruptions by signals. Async-signal-safe, so signal clean-ups may use it too.
#pragma once

#include <span>
#include <string_view>

namespace platform {

// Writes all of `bytes` to `fd`, going on after short writes and EINTR. False as soon as a
// write fails or writes nothing; errno then says why.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes);

// Writes the parts one after another as writeAll does, in as few calls as the system takes
// (writev), so that a file made of many records needs neither a copy of them in one buffer nor
// a call for each. Not for signal clean-ups: writev is not async-signal-safe everywhere.
[[nodiscard]] bool writeAllParts(int fd, std::span<const std::string_view> parts);

}  // namespace platform
