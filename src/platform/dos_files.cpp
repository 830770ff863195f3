#include "platform/dos_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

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
            for (size_t k = n; k <= name.size(); ++k)
                if (matchesMask(name, mask, k, m + 1)) return true;
            return false;
        }
        if (n >= name.size()) return false;
        if (mask[m] != '?' && upper(mask[m]) != upper(name[n])) return false;
        ++n;
        ++m;
    }
    return n == name.size();
}

// The entry of `folder` whose name equals `part` ignoring case, or `part` itself.
std::string matchInFolder(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    if (fs::exists(folder / part, ec)) return part;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (sameIgnoringCase(candidate, part)) return candidate;
    }
    return part;
}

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
    if (name.empty() || fs::exists(wanted, ec)) return name;
    fs::path resolved = wanted.is_absolute() ? fs::path("/") : fs::path();
    for (const fs::path& part : wanted.relative_path()) {
        const std::string text = part.string();
        if (text == "." || text == "..") {
            resolved /= part;
            continue;
        }
        resolved /= matchInFolder(resolved, text);
    }
    return resolved.string();
}

std::vector<std::string> listFiles(const std::string& mask) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (matchesMask(name, mask)) names.push_back(upperCase(name));
    }
    return names;
}

bool fileExists(const std::string& dosName) {
    std::error_code ec;
    return fs::exists(resolveFileName(dosName), ec);
}

bool isRegularFile(const std::string& dosName) {
    std::error_code ec;
    return fs::is_regular_file(resolveFileName(dosName), ec);
}

std::optional<std::string> readFileBytes(const std::string& dosName, size_t limit) {
    if (!isRegularFile(dosName)) return std::nullopt;
    std::ifstream in(resolveFileName(dosName), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < limit && in) {
        in.read(buffer,
                static_cast<std::streamsize>(std::min(sizeof buffer, limit - bytes.size())));
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<uintmax_t> fileSize(const std::string& dosName) {
    std::error_code ec;
    const std::string path = resolveFileName(dosName);
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

bool removeFile(const std::string& dosName) {
    std::error_code ec;
    return fs::remove(resolveFileName(dosName), ec);
}

std::vector<std::string> dataFolders() {
    std::vector<std::string> folders{"."};
    const fs::path exeFolder = executableFolder();
    if (!exeFolder.empty()) folders.push_back((exeFolder.parent_path() / "share/quillan").string());
    return folders;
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
