// Replacing a file so that it is never left half written: the bytes go to a new file in
// the target's folder, which is then renamed over the target in one step. Whatever fails,
// the old file stays whole and no temporary file is left behind (a signal included). Writes
// may run on several threads at once (the recovery copy has a thread of its own).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

enum class Durability {
    FLUSHED_TO_DISK,  // the user's files: data and rename reach the disk before success
    CACHED,           // scratch files of this run, which need not outlive a crash
};

// What a write does with the name it is given when that is not a plain file of this user.
enum class Links {
    // Files the editor owns (the recovery copy, the test-run hand-off, font programs, exports):
    // a symbolic link, a hard link (a link count over 1), a file of another user, a device or
    // a pipe at the name is replaced itself, never written through. A folder is refused.
    REPLACE,
    // The world file the user opened: a symbolic link is followed, so that the file it names
    // is replaced and keeps its permissions; anything but a regular file there is refused.
    FOLLOW,
};

// Replaces (or creates) the file at the host path with `bytes`. A regular file of this user
// must be writable by its owner; the new file keeps its permissions. On failure, the reason.
// A write past the file-size limit fails as a full disk does.
Status writeFileSafely(const std::string& hostPath, std::string_view bytes,
                       Durability durability = Durability::FLUSHED_TO_DISK,
                       Links links = Links::REPLACE);
// The same for a file made of parts, written one after another without being joined first.
Status writeFileSafely(const std::string& hostPath, std::span<const std::string_view> parts,
                       Durability durability = Durability::FLUSHED_TO_DISK,
                       Links links = Links::REPLACE);

// Writes `bytes` as the whole of the file at the host path, in place: created when it is
// missing, written over from its start and cut to their length when it is there. For scratch
// files that nothing reads back (the board store's, whose records are kept in memory): no
// temporary file, no new inode, no rename, so that a rewrite costs a write. A link at the name
// is refused. The reason when it cannot; the file may then hold anything, and the caller
// drops it.
Status writeScratchFile(const std::string& hostPath, std::string_view bytes);

// Removes the temporary files of the writes in progress, if any. Async-signal-safe: for signal
// clean-ups that must empty a folder a write may be in.
void removeUnfinishedWrite();

// A temporary file of writeFileSafely: ".W.ZZT.quillan-1234-a1B2c3" is written by process
// 1234 and stands for "W.ZZT". The marker keeps a user's ".W.ZZT.backup" from ever looking
// like one.
struct TemporaryFile {
    std::string target;
    long writer = 0;
    bool operator==(const TemporaryFile&) const = default;
};

// What the file name says of the temporary file it names; nothing for any other name.
std::optional<TemporaryFile> temporaryFileOf(std::string_view fileName);

// Removes what writes cut short (the program killed, the machine stopped) left in a folder
// (a DOS-style name): this user's temporary files for files ending in `extension` (any case)
// whose writer has ended (or that carry this process's id and are older than this run, left
// by an earlier process of that id). Those of running processes may be a save under way.
void removeInterruptedWrites(const std::string& dosFolder, std::string_view extension);

}  // namespace platform
