// DOS-style file names on this host: the editor names files in upper case and
// may separate folders with backslashes, while the disk may hold `town.zzt`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The host path of a DOS-style name: backslashes become folder separators, and every
// part of the path that has no exact match is matched case-insensitively. A name with
// no match at all keeps its own spelling (so a new file is created as typed).
std::string resolveFileName(const std::string& dosName);

// A file of a listing: the name the editor shows and uses, and the folder entry it came from.
struct ListedFile {
    std::string name;      // DOS-style: opens this very file in the folder it was listed in
    std::string hostName;  // the entry itself, to read the file without resolving the name
    bool operator==(const ListedFile&) const = default;
};

// The plain files of the current folder whose names match the mask ("*.ZZT", "?" and
// "*" wildcards), compared case-insensitively, in listing order, from one reading of the
// folder. Each file is listed once, under a name that opens that very file: its name in upper
// case, or its own name when the upper-case one opens another file (`a.zzt` beside `A.ZZT`).
// A name holding a backslash is left out, since as a DOS-style name it would name a folder.
// Names longer than 12 characters are kept whole.
std::vector<ListedFile> listFiles(const std::string& mask);
// As listFiles, for the files of another folder (a host path): each listed under the name the
// editor shows, with the host path of the file itself (the folder joined with its entry).
std::vector<ListedFile> listFilesIn(const std::string& folder, const std::string& mask);

// True when the name resolves to anything at all: a file, a folder, a device.
bool fileExists(const std::string& dosName);

// True when the name resolves to a regular file (not a folder or a device).
bool isRegularFile(const std::string& dosName);

// Part of a regular file and the length of the whole file.
struct FilePart {
    std::string bytes;     // at most the limit asked for
    uintmax_t length = 0;  // of the whole file
};
enum class ReadFrom { START, END };

// At most `limit` bytes of a regular file, from its start or (ReadFrom::END) its last bytes,
// with its whole length, so that a name pointing at a huge file costs no more than a small
// one. Nothing for a missing file, a folder, a device or a file that cannot be read. The one
// way the program reads a file.
std::optional<FilePart> readFilePart(const std::string& dosName,
                                     size_t limit = static_cast<size_t>(-1),
                                     ReadFrom from = ReadFrom::START);

// As readFilePart, for a host path taken as it is (a listed file's host name): no DOS-style
// resolution, so no reading of its folder.
std::optional<FilePart> readHostFilePart(const std::string& hostPath,
                                         size_t limit = static_cast<size_t>(-1),
                                         ReadFrom from = ReadFrom::START);

// The length of a regular file; nothing when there is no such regular file.
std::optional<uintmax_t> fileSize(const std::string& dosName);

// True when the name resolves to a file that lies, with every symbolic link followed, in the
// folder the name itself is in: a link to a file beside it stays, one leading elsewhere does
// not. False for a missing file.
bool staysInItsFolder(const std::string& dosName);

// Deletes the file; false when there was nothing to delete or it could not be deleted.
[[nodiscard]] bool removeFile(const std::string& dosName);

// Where a data file of the program (STANDARD.CHR, KELPO.HLP, ...) is: the current folder
// first, then the installed data folder (share/quillan beside the executable's folder; the
// build folder has one too). Nothing when it is in none of them.
std::optional<std::string> findDataFile(const std::string& name);
// The folders findDataFile looks in, in order, for messages that name them.
std::vector<std::string> dataFolders();
// The data folders apart from the current folder, those that exist, each once (as the
// host paths they lead to): where the files the editor is installed with are listed from.
std::vector<std::string> installedDataFolders();
// The absolute host path of a DOS-style name with its links not followed: where the name
// itself is, so that a link replaced by a file is still the same name.
std::string absoluteName(const std::string& dosName);
// The host path of the current folder, for messages; empty when it cannot be told.
std::string currentFolder();

// Upper-cases a..z, leaving every other byte as it is.
std::string upperCase(std::string text);

}  // namespace platform
