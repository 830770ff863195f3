// The file selector: a sorted list of the files of a kind, each with the description the
// kind reads from inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace dialogs {

constexpr size_t LISTED_NAME_LENGTH = 12;
constexpr size_t DESCRIPTION_LENGTH = 30;
// Every description lies in a file's first bytes: nothing more is read of it.
constexpr size_t DESCRIPTION_SPAN = 256;

// A kind of file the selector lists: the names it matches, and what it shows of each file.
struct FileKind {
    std::string mask;  // "*.ZZT": "?" and "*" wildcards, compared case-insensitively
    // The description of a file from its first bytes (at most DESCRIPTION_SPAN; none for a file
    // that cannot be read) and its whole length, at most 30 characters are shown; nothing
    // leaves the file out of the list. Without one every file is listed, undescribed, unread.
    std::optional<std::string> (*describe)(std::string_view start, uintmax_t length) = nullptr;
};

struct FileEntry {
    std::string name;         // as listed, padded with blanks to at least 12 characters
    std::string description;  // exactly 30 characters
    std::string hostPath;     // the file itself, wherever it was listed
};

// The files of the current folder of the kind, sorted by padded name (equal names in listing
// order), each with the kind's description. `step`, when given, is called before each file is
// looked into (the progress of a long listing). After them come the files of each of
// `laterFolders` (host paths), sorted the same way, leaving out a name listed before: the
// current folder's file of a name is the one that counts.
std::vector<FileEntry> listFileEntries(const FileKind& kind, const std::function<void()>& step = {},
                                       const std::vector<std::string>& laterFolders = {});

// selectFile over the current folder and then `laterFolders`: the entry chosen, to be read
// from its host path; nothing on Esc or an empty list.
std::optional<FileEntry> selectFileFrom(platform::Machine& m, const FileKind& kind,
                                        const std::vector<std::string>& laterFolders);

// Lets the user pick a file of the kind. Returns its name padded with blanks to 12 characters
// (a longer name whole, so that it still opens the file), or the empty string on Esc or an
// empty list. The screen it covered is put back on the work page.
std::string selectFile(platform::Machine& m, const FileKind& kind);
// selectFile's result with its padding removed, as every caller uses it: empty = cancelled.
std::string selectFileName(platform::Machine& m, const FileKind& kind);

}  // namespace dialogs
