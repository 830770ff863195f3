// Pictures as PNG files, through libpng: a board's as an indexed image over the sixteen EGA
// colours, a map's in RGB.
#pragma once

#include <optional>
#include <string>

#include "cli/board_picture.h"
#include "cli/map_canvas.h"
#include "platform/result.h"

namespace cli {

// The PNG file of the picture; why not when libpng refuses it.
platform::Result<std::string> encodePng(const Picture& picture);
platform::Result<std::string> encodePng(const RgbPicture& picture);

}  // namespace cli
