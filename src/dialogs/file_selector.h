// The file selector: a sorted list of the files matching a mask, with a description
// read from inside each file of a known kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace dialogs {

constexpr size_t LISTED_NAME_LENGTH = 12;
constexpr size_t DESCRIPTION_LENGTH = 30;

struct FileEntry {
    std::string name;         // as listed, padded with blanks to at least 12 characters
    std::string description;  // exactly 30 characters
};

// The files of the current folder matching the mask, sorted by padded name (equal names in
// listing order), each with the description the mask's rule gives ("*.ZZT" world name,
// "*.BRD" board title, "*.ZZL" first line; "*.COM" lists font programs only). `step`, when
// given, is called before each file is looked into (the progress of a long listing).
std::vector<FileEntry> listFileEntries(const std::string& mask,
                                       const std::function<void()>& step = {});

// Lets the user pick a file matching the mask. Returns its name padded with blanks to 12
// characters (a longer name whole, so that it still opens the file), or the empty string
// on Esc or an empty list. The screen it covered is put back on the work page.
std::string selectFile(platform::Machine& m, const std::string& mask);
// selectFile's result with its padding removed, as every caller uses it: empty = cancelled.
std::string selectFileName(platform::Machine& m, const std::string& mask);

}  // namespace dialogs
