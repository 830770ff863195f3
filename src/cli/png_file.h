// Pictures as PNG files, through libpng: an indexed image over the sixteen EGA colours.
#pragma once

#include <optional>
#include <string>

#include "cli/board_picture.h"

namespace cli {

// The PNG file of the picture. Nothing when libpng refuses it; `error` then says why.
std::optional<std::string> encodePng(const Picture& picture, std::string& error);

}  // namespace cli
