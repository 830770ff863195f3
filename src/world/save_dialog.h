// The "S" command: the world saved under a typed file name.
#pragma once

#include "platform/machine.h"
#include "world/session/session.h"

namespace world {

// Asks for a file name ("Type filename:", starting from the world file name, kept whole however
// long) and saves the world under it. An emptied name or Esc writes nothing and keeps the world
// file name; so does a save that fails, after saying so. A name at which a file stands that is
// neither the one the world was read from nor the one it was last saved to asks "NAME exists.
// Replace it? (Y/N)" first; N goes back to the name. True when it saved.
[[nodiscard]] bool saveWorldAs(platform::Machine& m, Session& s);

}  // namespace world
