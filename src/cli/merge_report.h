// The conflicts of `quillan merge`, one paragraph each: where, and what each side did.
#pragma once

#include <string>
#include <vector>

#include "versioning/world_merge.h"

namespace cli {

// The three versions give the boards' titles.
std::string conflictText(const std::vector<versioning::MergeConflict>& conflicts,
                         const versioning::WorldContent& base, const versioning::WorldContent& ours,
                         const versioning::WorldContent& theirs);

}  // namespace cli
