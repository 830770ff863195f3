// Private folders for a run's scratch files (the board store). Each is named
// quillan-KIND-PID-XXXXXX: the id of the process that made it, so that the folders of runs
// that have ended can be told from live ones, and six random characters. Its files are
// numbered: PREFIX + n + SUFFIX, n from 1 ("BOARD1.TMP").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

struct ScratchNames {
    std::string kind;        // "boards" in quillan-boards-PID-XXXXXX
    std::string filePrefix;  // "BOARD"
    std::string fileSuffix;  // ".TMP"
};

// Where scratch folders are made, in the order they are tried, each folder once and as an
// absolute path: $TMPDIR (/tmp when it is not set), the user's cache folder ($XDG_CACHE_HOME,
// or ~/.cache), /tmp, the current folder.
std::vector<std::string> scratchBases();

// One scratch folder, removed with its numbered files by remove(), on destruction, and when a
// signal ends the program (platform/exit_cleanup.h; at most four folders are live at once for
// that). Making the first one installs the signal handling.
class ScratchFolder {
public:
    explicit ScratchFolder(ScratchNames names);
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&& other) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes a new folder (mode 0700) in `base`, in place of none; the reason when it cannot be
    // made.
    Status make(const std::string& base);
    bool made() const { return !path_.empty(); }
    // True while the folder is there as it was made: not when a cleaner of temporary files has
    // removed it, nor when another folder has been put in its place.
    bool intact() const;
    // The folder's host path; empty while none is made.
    const std::string& path() const { return path_; }
    // The host path of numbered file `number`; empty while no folder is made.
    std::string filePath(int number) const;
    // Files 1..count are to be removed with the folder, by a signal too: call it before
    // writing such a file.
    void cover(int count);
    // Removes the covered files and the folder, unless it is no longer intact; nothing is held
    // afterwards.
    void remove();
    // Lets go of a folder that is no longer intact, touching nothing that is there now.
    void forget();

private:
    void release();

    ScratchNames names_;
    std::string path_;
    uintmax_t device_ = 0;
    uintmax_t inode_ = 0;
    int covered_ = 0;
    int signalEntry_ = -1;
};

// Removes the scratch folders of this kind in scratchBases() that runs which have ended left
// behind (killed, or the machine stopped), with their numbered files and the temporary files
// of writes to them. Only this user's folders, only when the process that made them is gone
// (or is this one, which does not hold them), and only when nothing else is inside.
void removeEndedScratchFolders(const ScratchNames& names);

}  // namespace platform
