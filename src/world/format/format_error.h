// Why bytes were refused, and the result type of the format's decoders: a value, or what was
// wrong with the bytes and where.
#pragma once

#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace world {

struct FormatError {
    // The damage a caller may want to tell from the rest.
    enum Kind { OTHER, TOO_MANY_STATS };

    std::string what;   // in a world builder's words: "its tiles run past the end of the board"
    size_t offset = 0;  // bytes from the start of what was decoded
    Kind kind = OTHER;
};

template <typename T>
class Parsed {
public:
    Parsed(T value) : value_(std::move(value)) {}
    Parsed(FormatError error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    bool has_value() const { return value_.has_value(); }
    T& operator*() {
        assert(value_ && "Parsed: no value, the bytes were refused");
        return *value_;
    }
    const T& operator*() const {
        assert(value_ && "Parsed: no value, the bytes were refused");
        return *value_;
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    // Why the bytes were refused; empty while there is a value.
    const FormatError& error() const { return error_; }

private:
    std::optional<T> value_;
    FormatError error_;
};

}  // namespace world
