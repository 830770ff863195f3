// The user's private folder for what must outlive a run of the editor (the recovery copies of
// worlds being edited), and the few host-path file services that work on it. Paths here are
// host paths, never DOS-style names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// "$XDG_STATE_HOME/quillan", or "$HOME/.local/state/quillan" when XDG_STATE_HOME is not set
// to an absolute path; empty when neither variable names one. Nothing is made here.
std::string stateFolder();

// Makes the folder and any missing parents, each readable by the user alone (mode 0700). An
// existing folder is taken as it is. The reason when it cannot be made or something other than
// a folder stands in its place.
Status makePrivateFolder(const std::string& hostPath);

// The absolute host path a DOS-style name stands for, with links followed as far as the path
// exists, so that two names of one file give one path.
std::string absolutePath(const std::string& dosName);

// When the regular file at the host path was last written, in nanoseconds since the epoch;
// nothing when there is no such regular file.
std::optional<int64_t> modificationTime(const std::string& hostPath);

// Deletes the file at the host path; false when there was nothing to delete or it could not be.
[[nodiscard]] bool removeHostFile(const std::string& hostPath);

// Renames the file at one host path to another in the same folder, replacing what is there;
// false when it cannot.
[[nodiscard]] bool renameHostFile(const std::string& from, const std::string& to);

// The names of the entries in the folder at the host path; none when it cannot be read.
std::vector<std::string> folderEntries(const std::string& hostPath);

}  // namespace platform
