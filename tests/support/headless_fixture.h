// Helpers for driving code on the headless machine with scripted keys (and the temporary
// folder most such tests work in).
#pragma once

#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"
#include "support/temp_dir.h"

namespace testing_support {

// A headless machine whose script is the given key text (key-file syntax).
platform::HeadlessMachine machineWithKeys(std::string_view keys);

// A key text given `times` times over: "<Down>" three times is "<Down><Down><Down>".
std::string repeated(const std::string& keys, int times);

// The characters of a screen row from column `col` on, `length` cells, as raw bytes.
std::string rowText(const platform::Machine& m, int page, int row, int col, int length);

}  // namespace testing_support
