// Fixtures shared by the font tests: recognisable fonts and raw file contents.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "font/glyphs/font.h"

namespace font_fixtures {

// A font in which neighbouring bytes and neighbouring glyphs all differ.
inline font::Font patternFont(int seed) {
    font::Font f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<uint8_t>(i * 37 + i / platform::GLYPH_HEIGHT + seed);
    return f;
}

// `length` bytes whose value changes with the position, so a misplaced read shows.
inline std::string patternBytes(size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline font::Font fontAt(const std::string& bytes, size_t offset) {
    font::Font f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(bytes.at(offset + i));
    return f;
}

}  // namespace font_fixtures
