// Replacing a file so that it is never left half written: the bytes go to a new file in
// the target's folder, which is then renamed over the target in one step. Whatever fails,
// the old file stays whole and no temporary file is left behind (a signal included).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Durability {
    FLUSHED_TO_DISK,  // the user's files: data and rename reach the disk before success
    CACHED,           // scratch files of this run, which need not outlive a crash
};

// Replaces (or creates) the file at the host path with `bytes`. An existing target must be
// a regular file whose owner may write it; a link is followed, so the file it names is
// replaced and keeps its permissions. False on failure, with the reason in `error`.
bool writeFileSafely(const std::string& hostPath, std::string_view bytes, std::string& error,
                     Durability durability = Durability::FLUSHED_TO_DISK);

// Removes the temporary file of a write in progress, if any. Async-signal-safe: for signal
// clean-ups that must empty a folder the write may be in.
void removeUnfinishedWrite();

// The name of the file a temporary file of writeFileSafely stands for: "W.ZZT" for
// ".W.ZZT.a1B2c3". Nothing for any other name.
std::optional<std::string> temporaryFileTarget(std::string_view fileName);

// Removes what writes cut short (the program killed, the machine stopped) left in a folder
// (a DOS-style name): this user's temporary files for files ending in `extension` (any case),
// made before this program started. Newer ones may be a save of another editor under way.
void removeInterruptedWrites(const std::string& dosFolder, std::string_view extension);

}  // namespace platform
