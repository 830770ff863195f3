/*
 * Finds host files for DOS-style names and reads, lists and measures them. Functions that take
 * such a name pass it through resolveFileName first, so they agree on which file it means; nothing
 * is cached, so a change on disk is seen by the next call. Listing works the other way round,
 * choosing for a folder entry a name that resolves back to it. Reading ends in readHostFilePart,
 * which checks and reads through a single descriptor. File-system failures are collected in error
 * codes and come back as empty results or false.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Changes ASCII letters alone, whatever the locale, so the bytes of a UTF-8 name outside ASCII are
// compared as they are.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// DOS wildcard match: "*" any run, "?" any one character, case-insensitive.
bool matchesMask(const std::string& name, const std::string& mask, size_t n = 0, size_t m = 0) {
    while (m < mask.size()) {
        if (mask[m] == '*') {
            // Tries every length for the run, the empty one included. For "town.zzt" against
            // "*.ZZT" the attempts at k = 0 to 3 fail on the dot, and k = 4 matches the rest.
            for (size_t k = n; k <= name.size(); ++k)
                if (matchesMask(name, mask, k, m + 1)) return true;
            return false;
        }
        if (n >= name.size()) return false;
        if (mask[m] != '?' && upper(mask[m]) != upper(name[n])) return false;
        ++n;
        ++m;
    }
    // The mask is used up, so the name must be too: "TOWN" does not match "TOWN.ZZT".
    return n == name.size();
}

// The entry of `folder` whose name equals `part` ignoring case, or `part` itself.
std::string matchInFolder(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    // The exact spelling wins, so that of `a.zzt` and `A.ZZT` the one named is opened.
    if (fs::exists(folder / part, ec)) return part;
    // An empty folder stands for the current one, but the iterator needs a real path. The caller's
    // path stays relative, as just the entry's name is returned.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (sameIgnoringCase(candidate, part)) return candidate;
    }
    return part;
}

// Empty when the link cannot be read; dataFolders then offers the current folder alone.
fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::string upperCase(std::string text) {
    for (char& c : text) c = upper(c);
    return text;
}

std::string resolveFileName(const std::string& dosName) {
    std::string name = dosName;
    for (char& c : name)
        if (c == '\\') c = '/';
    fs::path wanted(name);
    std::error_code ec;
    // A path that exists as spelled needs no folder to be read.
    if (name.empty() || fs::exists(wanted, ec)) return name;
    fs::path resolved = wanted.is_absolute() ? fs::path("/") : fs::path();
    // Walks down from the top, looking up each part in the folder resolved so far:
    // "GAMES\TOWN.ZZT" may become "games", then "games/town.zzt". Once a part has no match, the
    // parts below it keep their spelling too, as their folder does not exist.
    for (const fs::path& part : wanted.relative_path()) {
        const std::string text = part.string();
        // Reading a folder does not list these two entries, so they are taken over unmatched.
        if (text == "." || text == "..") {
            resolved /= part;
            continue;
        }
        resolved /= matchInFolder(resolved, text);
    }
    return resolved.string();
}

std::vector<ListedFile> listFiles(const std::string& mask) {
    return listFilesIn(".", mask);
}

std::vector<ListedFile> listFilesIn(const std::string& folder, const std::string& mask) {
    // What resolveFileName makes of an upper-case name, from one reading of the folder: the
    // entry of exactly that name, or else the first entry that matches it ignoring case.
    std::set<std::string> entries;
    std::map<std::string, std::string> firstMatch;
    std::vector<std::string> candidates;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        entries.insert(name);
        // emplace leaves an existing key alone, so the first entry in folder order stays, the same
        // one matchInFolder would stop at.
        firstMatch.emplace(upperCase(name), name);
        // Kept apart from `ec`, which ends the loop: an entry whose type cannot be told is skipped
        // and the listing goes on.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && name.find('\\') == std::string::npos &&
            matchesMask(name, mask))
            candidates.push_back(name);
    }
    std::vector<ListedFile> files;
    // Names are chosen after the whole folder has been read, because an entry spelled exactly in
    // upper case may come after its lower-case neighbour.
    for (const std::string& name : candidates) {
        const std::string upper = upperCase(name);
        // With `a.zzt` and `A.ZZT` present, "A.ZZT" goes to the second and the first keeps its own
        // name. With `a.zzt` alone, it is the first match and is listed as "A.ZZT".
        const bool upperOpensIt = entries.count(upper) ? upper == name : firstMatch[upper] == name;
        files.push_back({upperOpensIt ? upper : name,
                         folder == "." ? name : (fs::path(folder) / name).string()});
    }
    return files;
}

bool fileExists(const std::string& dosName) {
    std::error_code ec;
    return fs::exists(resolveFileName(dosName), ec);
}

bool isRegularFile(const std::string& dosName) {
    std::error_code ec;
    return fs::is_regular_file(resolveFileName(dosName), ec);
}

std::optional<FilePart> readFilePart(const std::string& dosName, size_t limit, ReadFrom from) {
    return readHostFilePart(resolveFileName(dosName), limit, from);
}

std::optional<FilePart> readHostFilePart(const std::string& hostPath, size_t limit, ReadFrom from) {
    // Opened first and then checked, so that what is checked is what is read; a FIFO must not
    // stall the open.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    FilePart part;
    part.length = static_cast<uintmax_t>(status.st_size);
    // Bounded by the file's length, so the default limit, the largest size_t, does not become the
    // size of the buffer.
    const size_t count = static_cast<size_t>(std::min<uintmax_t>(part.length, limit));
    // For the last 128 bytes of a 1000-byte file, reading starts at 872. A file shorter than the
    // limit starts at 0, since count is then its length.
    const off_t first = from == ReadFrom::END ? static_cast<off_t>(part.length - count) : 0;
    part.bytes.resize(count);
    size_t done = 0;
    // pread may return fewer bytes than asked for, so it is repeated from where the last call
    // stopped; a call interrupted by a signal is simply made again.
    while (done < count) {
        const ssize_t got =
            pread(fd, part.bytes.data() + done, count - done, first + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;  // the file was cut short meanwhile
        done += static_cast<size_t>(got);
    }
    close(fd);
    // Drops the unfilled tail if the file shrank; `length` keeps the size seen when it was opened.
    part.bytes.resize(done);
    return part;
}

std::optional<uintmax_t> fileSize(const std::string& dosName) {
    std::error_code ec;
    const std::string path = resolveFileName(dosName);
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

bool staysInItsFolder(const std::string& dosName) {
    const fs::path path = resolveFileName(dosName);
    std::error_code ec;
    // canonical fails on a path that does not exist, which gives the false for a missing file and
    // for a dangling link.
    const fs::path target = fs::canonical(path, ec);
    if (ec) return false;
    // The folder is made canonical as well, so a link among the folders of the name does not count
    // as leaving. A bare name has no parent path and lies in the current folder.
    const fs::path folder = fs::canonical(path.has_parent_path() ? path.parent_path() : ".", ec);
    return !ec && target.parent_path() == folder;
}

bool removeFile(const std::string& dosName) {
    std::error_code ec;
    return fs::remove(resolveFileName(dosName), ec);
}

std::vector<std::string> dataFolders() {
    // The order is the search order: findDataFile takes the first hit, so a file in the current
    // folder overrides the installed one.
    std::vector<std::string> folders{"."};
    const fs::path exeFolder = executableFolder();
    if (!exeFolder.empty()) folders.push_back((exeFolder.parent_path() / "share/quillan").string());
    return folders;
}

std::vector<std::string> installedDataFolders() {
    std::vector<std::string> folders;
    std::error_code ec;
    const fs::path here = fs::canonical(".", ec);
    for (const std::string& folder : dataFolders()) {
        std::error_code folderError;
        const fs::path found = fs::canonical(folder, folderError);
        // If the current folder cannot be told, `here` is unusable and nothing is left out on its
        // account.
        if (folderError || (!ec && found == here)) continue;
        if (std::find(folders.begin(), folders.end(), found.string()) == folders.end())
            folders.push_back(found.string());
    }
    return folders;
}

std::string absoluteName(const std::string& dosName) {
    std::error_code ec;
    // lexically_normal removes "." and ".." by text alone, without consulting the disk, which is
    // what leaves links unfollowed.
    const fs::path absolute = fs::absolute(resolveFileName(dosName), ec);
    return ec ? resolveFileName(dosName) : absolute.lexically_normal().string();
}

std::string currentFolder() {
    std::error_code ec;
    const fs::path folder = fs::current_path(ec);
    return ec ? std::string() : folder.string();
}

std::optional<std::string> findDataFile(const std::string& name) {
    for (const std::string& folder : dataFolders()) {
        const std::string candidate =
            folder == "." ? resolveFileName(name) : (fs::path(folder) / name).string();
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace platform
