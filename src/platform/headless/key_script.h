// The key scripts of the headless driver: UTF-8 text where `<Name>` is one key and
// every other character is typed as itself; line breaks are ignored. The keys between
// `<PasteStart>` and `<PasteEnd>` arrive as a paste, and `<PasteEnd>` as PASTE_END. Mouse
// names (`<Click:X,Y>` and the others of mouse_script.h) are a step for each mouse event.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace platform {

struct ScriptStep {
    Key key;
    long waitMs = 0;  // a Wait:N step holds the following keys back for N milliseconds
    bool isWait() const { return waitMs > 0; }
};

struct KeyScript {
    std::vector<ScriptStep> steps;
    std::string error;  // empty when the whole script was understood
};

KeyScript parseKeyScript(std::string_view text);

// The script in the file at the host path, read whole (a pipe too); nothing when it cannot be
// read.
std::optional<KeyScript> readKeyScript(const std::string& hostPath);

}  // namespace platform
