// The fade tool: F marks a rectangle with two corners, Alt+X takes the flood-fill region of
// the cursor's tile; then a pattern and its random factor (or Speckle and a density) are
// chosen and the area is filled. Esc at any step leaves the board as it was.
#pragma once

#include "platform/machine.h"
#include "tools/board_edits/random_source.h"
#include "world/session/session.h"

namespace tools {

// F. When the fade is applied the cursor ends on the second corner. The caller redraws the
// whole board afterwards.
void fadeRectangle(platform::Machine& m, world::Session& s, RandomSource& random);

// Alt+X: fades the tiles of the cursor's region only, over the region's bounding box. The
// cursor ends where it was; the caller redraws the whole board afterwards.
void fadeRegion(platform::Machine& m, world::Session& s, RandomSource& random);

}  // namespace tools
