// The file selector: a sorted list of the files matching a mask, with a description
// read from inside each file of a known kind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace dialogs {

constexpr size_t LISTED_NAME_LENGTH = 12;
constexpr size_t DESCRIPTION_LENGTH = 30;

struct FileEntry {
    std::string name;         // as listed, padded with blanks to at least 12 characters
    std::string description;  // exactly 30 characters
    std::string hostPath;     // the file itself, wherever it was listed
};

// The files of the current folder matching the mask, sorted by padded name (equal names in
// listing order), each with the description the mask's rule gives ("*.ZZT" world name,
// "*.BRD" board title, "*.ZZL" first line; "*.COM" lists font programs only). `step`, when
// given, is called before each file is looked into (the progress of a long listing). After
// them come the files of each of `laterFolders` (host paths), sorted the same way, leaving out
// a name listed before: the current folder's file of a name is the one that counts.
std::vector<FileEntry> listFileEntries(const std::string& mask,
                                       const std::function<void()>& step = {},
                                       const std::vector<std::string>& laterFolders = {});

// selectFile over the current folder and then `laterFolders`: the entry chosen, to be read
// from its host path; nothing on Esc or an empty list.
std::optional<FileEntry> selectFileFrom(platform::Machine& m, const std::string& mask,
                                        const std::vector<std::string>& laterFolders);

// Lets the user pick a file matching the mask. Returns its name padded with blanks to 12
// characters (a longer name whole, so that it still opens the file), or the empty string
// on Esc or an empty list. The screen it covered is put back on the work page.
std::string selectFile(platform::Machine& m, const std::string& mask);
// selectFile's result with its padding removed, as every caller uses it: empty = cancelled.
std::string selectFileName(platform::Machine& m, const std::string& mask);

}  // namespace dialogs
