// A fixed-size array indexed by int: the formats count cells, stat slots, boards, glyph rows and
// screen cells as signed numbers, and an index that came out of a byte or a subtraction is
// checked against the size here, once, rather than cast at every use.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace platform {

template <typename T, std::size_t N>
struct IntIndexed : std::array<T, N> {
    static constexpr int COUNT = static_cast<int>(N);

    constexpr T& operator[](int i) {
        assert(i >= 0 && i < COUNT && "IntIndexed: index out of range");
        return std::array<T, N>::operator[](static_cast<std::size_t>(i));
    }
    constexpr const T& operator[](int i) const {
        assert(i >= 0 && i < COUNT && "IntIndexed: index out of range");
        return std::array<T, N>::operator[](static_cast<std::size_t>(i));
    }
    // For an index that is a size already (a position in a byte string, a loop over size()).
    constexpr T& operator[](std::size_t i) { return std::array<T, N>::operator[](i); }
    constexpr const T& operator[](std::size_t i) const { return std::array<T, N>::operator[](i); }
};

}  // namespace platform
