// --sample: the sample world the editor is installed with, opened from a copy in the current
// folder, so that saving it never touches the installed files.
#pragma once

#include <optional>
#include <string>

#include "platform/result.h"

namespace shell {

// Puts the sample world and its font program in the current folder, each copied from the data
// folder unless a file of its name is here already (that one is left as it is: it may hold the
// user's own edits). Returns the name of the world to open; the reason when the sample is not
// installed or cannot be copied.
platform::Result<std::string> placeSampleWorld();

}  // namespace shell
