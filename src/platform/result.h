// The result of an operation that can fail: a value, or why there is none. A result cannot be
// dropped unread: the compiler stops a caller that ignores one, so a failure is either handled
// or cast away with a comment that says why it may be.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// Why an operation failed, in the user's words: "Could not write TOWN.ZZT: No space left on
// device".
struct Failure {
    std::string what;
    bool operator==(const Failure&) const = default;
};

template <typename T, typename E = Failure>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(E error) : error_(std::move(error)) {}

    explicit operator bool() const { return value_.has_value(); }
    bool has_value() const { return value_.has_value(); }
    T& operator*() {
        assert(value_ && "Result: no value, the operation failed");
        return *value_;
    }
    const T& operator*() const {
        assert(value_ && "Result: no value, the operation failed");
        return *value_;
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }
    T value_or(T fallback) const { return value_.value_or(std::move(fallback)); }
    // Why there is no value; empty while there is one.
    const E& error() const { return error_; }
    bool operator==(const Result&) const = default;

private:
    std::optional<T> value_;
    E error_;
};

// Success with nothing to give back, or the failure.
template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)), failed_(true) {}

    explicit operator bool() const { return !failed_; }
    const E& error() const { return error_; }
    bool operator==(const Result&) const = default;

private:
    E error_{};
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace platform
