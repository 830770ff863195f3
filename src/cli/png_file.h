// Pictures as PNG files, through libpng: a board's as an indexed image over the sixteen EGA
// colours, a map's in RGB.
#pragma once

#include <optional>
#include <string>

#include "cli/board_picture.h"
#include "cli/map_canvas.h"

namespace cli {

// The PNG file of the picture. Nothing when libpng refuses it; `error` then says why.
std::optional<std::string> encodePng(const Picture& picture, std::string& error);
std::optional<std::string> encodePng(const RgbPicture& picture, std::string& error);

}  // namespace cli
