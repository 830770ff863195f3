/*
 * Finds changes by comparing two snapshots of the tree, each a map from relative path to stamp.
 * The constructor takes the first; look() takes a new one, reports the differences and keeps it
 * for next time, so each call consumes what it reports.
 */
#include "platform/web/events/folder_watch.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

// seen_ is filled by snapshot(), which reads root_, so root_ must stay declared before seen_ in
// the class.
FolderWatch::FolderWatch(std::string root, std::set<std::string> kept)
    : root_(std::move(root)), kept_(std::move(kept)), seen_(snapshot()) {}

// Folders and links get no size: only regular files are offered.
std::optional<FolderWatch::Stamp> FolderWatch::stampOf(const std::string& hostPath) {
    struct stat status {};
    if (lstat(hostPath.c_str(), &status) != 0) return std::nullopt;
    return Stamp{
        static_cast<uint64_t>(status.st_ino),
        static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
        S_ISREG(status.st_mode) ? static_cast<int64_t>(status.st_size) : -1};
}

FolderWatch::Snapshot FolderWatch::snapshot() const {
    Snapshot files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
        if (const std::optional<Stamp> stamp = stampOf(it->path().string()))  // not gone since
            files[it->path().lexically_relative(root_).string()] = *stamp;
    return files;
}

FolderWatch::Changes FolderWatch::look() {
    Snapshot now = snapshot();
    Changes changes;
    changes.any = changedSinceLook_ || now != seen_;
    changedSinceLook_ = false;
    for (const auto& [path, stamp] : now) {
        const bool inFolder = path.find('/') == std::string::npos;
        // These files are only kept from the offer: the map comparison above has already counted
        // their changes in `any`.
        if (!inFolder || path.front() == '.' || stamp.size < 0 || kept_.count(path)) continue;
        const auto before = seen_.find(path);
        if (before == seen_.end() || before->second != stamp) changes.written.push_back(path);
    }
    seen_ = std::move(now);
    return changes;
}

void FolderWatch::markSeen(const std::string& name) {
    if (const std::optional<Stamp> stamp = stampOf((fs::path(root_) / name).string()))
        seen_[name] = *stamp;
    // With its stamp already in seen_, the file would look unchanged to the next look(); this flag
    // still makes `any` true.
    changedSinceLook_ = true;
}

}  // namespace platform
