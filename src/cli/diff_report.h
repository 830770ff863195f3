// The report of `quillan diff`: what differs between two worlds, as lines of text or as JSON.
#pragma once

#include <string>

#include "versioning/world_diff.h"

namespace cli {

std::string diffText(const versioning::WorldDiff& diff, const std::string& before,
                     const std::string& after);
std::string diffJson(const versioning::WorldDiff& diff, const std::string& before,
                     const std::string& after);

}  // namespace cli
