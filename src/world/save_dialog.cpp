/*
 * Saves the world under a prompted name, which the session takes over only once `saveWorld` has
 * succeeded.
 */
#include "world/save_dialog.h"

#include "dialogs/file_name_prompt.h"
#include "world/world_writer.h"

namespace world {

bool saveWorldAs(platform::Machine& m, Session& s) {
    const std::string typed = dialogs::promptFileName(m, s.world.fileName);
    if (typed.empty()) return false;
    if (!saveWorld(m, s, typed)) return false;
    s.world.fileName = typed;
    return true;
}

}  // namespace world
