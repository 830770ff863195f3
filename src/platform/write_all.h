// Writing every byte to an open file descriptor: the one loop that survives short writes and
// interruptions by signals. Async-signal-safe, so signal clean-ups may use it too.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `bytes` to `fd`, going on after short writes and EINTR. False as soon as a
// write fails or writes nothing; errno then says why.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes);

}  // namespace platform
