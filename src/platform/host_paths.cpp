/*
 * Wraps std::filesystem for callers that hold paths as plain strings.
 */
#include "platform/host_paths.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

// Only the last extension goes: "a.b.zzt" gives "a.b".
std::string hostFileStem(const std::string& hostPath) {
    return fs::path(hostPath).stem().string();
}

// An absolute name replaces the folder instead of being joined to it.
std::string hostPathIn(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

// The error_code overload answers false on failure instead of throwing.
bool isHostFolder(const std::string& hostPath) {
    std::error_code error;
    return fs::is_directory(hostPath, error);
}

bool hostPathExists(const std::string& hostPath) {
    std::error_code error;
    return fs::exists(hostPath, error);
}

Status makeHostFolder(const std::string& hostPath) {
    std::error_code code;
    if (fs::create_directory(hostPath, code)) return {};
    return Failure{code.message()};
}

// Compares the files themselves, so two spellings or a link still match.
bool sameHostFile(const std::string& first, const std::string& second) {
    std::error_code error;
    return fs::equivalent(first, second, error);
}

}  // namespace platform
