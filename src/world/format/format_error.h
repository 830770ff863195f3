// Why bytes were refused, and the result type of the format's decoders: a value, or what was
// wrong with the bytes and where.
#pragma once

#include <cstddef>
#include <string>

#include "platform/result.h"

namespace world {

struct FormatError {
    // The damage a caller may want to tell from the rest.
    enum Kind { OTHER, TOO_MANY_STATS };

    std::string what;   // in a world builder's words: "its tiles run past the end of the board"
    size_t offset = 0;  // bytes from the start of what was decoded
    Kind kind = OTHER;
    bool operator==(const FormatError&) const = default;
};

template <typename T>
using Parsed = platform::Result<T, FormatError>;

}  // namespace world
