// How the platform's small value types appear in test failure messages: a cell as its
// character code and attribute, a key by its name, instead of raw object bytes.
#pragma once

#include <ostream>

#include "platform/key.h"
#include "platform/machine.h"

namespace platform {

void PrintTo(const Cell& cell, std::ostream* out);
void PrintTo(const Key& key, std::ostream* out);

}  // namespace platform
