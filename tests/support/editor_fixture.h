// A new world on a headless machine, with the clean page prepared as start-up leaves it, and
// the main loop to run it under a key script.
#pragma once

#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"
#include "world/session/session.h"

namespace testing_support {

struct Editor {
    explicit Editor(std::string_view keys);
    // Runs the main loop until the key script is used up.
    void run();

    platform::HeadlessMachine m;
    world::Session s;
};

// The characters of a row of the visible page, as raw bytes.
std::string screenText(const platform::Machine& m, int row);

}  // namespace testing_support
