// The world's files as the file selector lists them: world files by their world names, board
// files by their titles.
#pragma once

#include "dialogs/file_selector.h"

namespace world {

extern const dialogs::FileKind WORLD_FILES;  // "*.ZZT"
extern const dialogs::FileKind BOARD_FILES;  // "*.BRD"

}  // namespace world
