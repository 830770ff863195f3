/*
 * Runs prompt, save and bookkeeping in that order, each reached only when the one before
 * succeeded.
 */
#include "world/save_dialog.h"

#include "dialogs/file_name_prompt.h"
#include "world/world_writer.h"

namespace world {

bool saveWorldAs(platform::Machine& m, Session& s) {
    const std::string typed = dialogs::promptNewFileName(
        m, s.world.fileName,
        [&s](const std::string& name) { return s.files.isOpenWorldsFile(name); });
    if (typed.empty()) return false;
    if (!saveWorld(m, s, typed)) return false;
    s.world.fileName = typed;
    // Lets the next prompt's isOpenWorldsFile check recognise this name as the world's own.
    s.files.noteWorldSaved(typed);
    return true;
}

}  // namespace world
