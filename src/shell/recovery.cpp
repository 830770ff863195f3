#include "shell/recovery.h"

#include "shell/confirm.h"
#include "world/recovery_copy.h"
#include "world/world_font.h"

namespace shell {

void RecoveryKeeper::start(const world::Session& s, bool recovered) {
    started_ = true;
    unsaved_ = recovered;
    stale_ = false;
    path_ = recovered ? world::recoveryCopyPath(s.world.fileName) : std::string();
}

void RecoveryKeeper::removeCopies(const world::Session& s) {
    world::removeRecoveryCopy(path_);
    world::removeRecoveryCopy(world::recoveryCopyPath(s.world.fileName));
    path_.clear();
}

void RecoveryKeeper::noteSaved(const world::Session& s) {
    if (!started_) return;
    // Font changes that the save could not keep (the world names no font file) are still to
    // be recovered: the next copy holds them.
    unsaved_ = stale_ = world::fontHasUnsavedChanges(s);
    switched_ = false;
    removeCopies(s);
}

void RecoveryKeeper::noteWorldOpened() {
    unsaved_ = stale_ = switched_ = false;
    path_.clear();
}

void RecoveryKeeper::discard(const world::Session& s) {
    if (started_) removeCopies(s);
}

std::optional<std::string> RecoveryKeeper::keep(platform::Machine& m, const world::Session& s) {
    if (!started_ || !unsaved_ || !stale_) return std::nullopt;
    const double now = m.clock();
    // The clock counts from midnight: a time before the last write means a new day.
    const bool due = switched_ || !written_ || now - lastWrite_ >= INTERVAL || now < lastWrite_;
    if (!due) {
        m.wakeBy(lastWrite_ + INTERVAL);  // a quiet editor still writes it then
        return std::nullopt;
    }
    lastWrite_ = now;
    written_ = true;
    switched_ = false;
    const std::string path = world::recoveryCopyPath(s.world.fileName);
    std::string error;
    if (!world::writeRecoveryCopy(s, path, error)) {
        const bool first = !failing_;
        failing_ = true;
        if (first) return "No recovery copy";
        return std::nullopt;
    }
    failing_ = false;
    stale_ = false;
    path_ = path;
    return std::nullopt;
}

bool offerRecoveryCopy(platform::Machine& m, world::Session& s, const std::string& worldFileName) {
    if (!world::hasNewerRecoveryCopy(worldFileName)) return false;
    if (!confirm(m, "Recover unsaved edits? (Y/N)")) return false;
    return world::openRecoveryCopy(m, s, worldFileName);
}

}  // namespace shell
