// The five settings and their file KELPO.CFG (16 bytes in the current folder).
#pragma once

#include <string>

#include "platform/machine.h"
#include "platform/result.h"
#include "world/session/editor_state.h"
#include "world/session/session.h"

namespace shell {

constexpr const char* CONFIG_FILE_NAME = "KELPO.CFG";
constexpr size_t CONFIG_SIZE = 16;
constexpr size_t STANDARD_BOARD_NAME_LENGTH = 12;

// The 16 bytes of the settings: two option bytes, the two characters, the standard board
// name padded with blanks to 12.
std::string encodeConfig(const world::Settings& settings);

// Reads KELPO.CFG into the settings. A missing file, or one of any other length than 16
// bytes, is replaced by the defaults first.
void readConfig(world::Settings& settings);
// Writes the settings to KELPO.CFG, replacing it whole or not at all; the reason when it could
// not be written.
platform::Status writeConfig(const world::Settings& settings);

// The "O" command: the five settings, each change at once; written to KELPO.CFG on Esc.
void configDialog(platform::Machine& m, world::Session& s);

}  // namespace shell
