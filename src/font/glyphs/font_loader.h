// The font loader program: the DOS .COM program that starts every font program file and
// installs the glyphs stored behind it. Its source is loader/font_loader.asm; the bytes are
// generated from it by loader/make_font_loader_bytes.sh.
#pragma once

#include <array>
#include <cstdint>

#include "font/glyphs/font_file.h"

namespace font {

extern const std::array<uint8_t, LOADER_SIZE> FONT_LOADER_PROGRAM;

}  // namespace font
