// Host paths as the command-line tools take them from their arguments: the names of files and
// folders, folders made, and two paths told apart. Paths here are host paths, never DOS-style
// names.
#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

// The file name of the path without its folders and its last extension: "TOWN" for
// "worlds/TOWN.ZZT".
std::string hostFileStem(const std::string& hostPath);

// The path of `name` in the folder; `name` alone when the folder is empty.
std::string hostPathIn(const std::string& folder, const std::string& name);

// True when the path names a folder (a link to one included).
bool isHostFolder(const std::string& hostPath);

// True when anything at all is at the path: a file, a folder, a device.
bool hostPathExists(const std::string& hostPath);

// Makes the folder, whose parent must exist; the reason when it cannot.
Status makeHostFolder(const std::string& hostPath);

// True when both paths lead to one file; false when either is missing.
bool sameHostFile(const std::string& first, const std::string& second);

}  // namespace platform
