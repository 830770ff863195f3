// FNV-1a, 64 bits: a quick fingerprint of bytes, to tell whether two things are the same. It is
// no defence against anyone who wants two things to look alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

struct Fingerprint {
    uint64_t value = 14695981039346656037ull;

    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    void add(std::string_view text) { add(text.data(), text.size()); }
    void addNumber(uint64_t number) { add(&number, sizeof number); }
};

inline uint64_t fingerprintOf(std::string_view text) {
    Fingerprint print;
    print.add(text);
    return print.value;
}

}  // namespace platform
