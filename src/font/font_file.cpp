#include "font/font_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/byte_reader.h"
#include "font/font_loader.h"
#include "platform/dos_files.h"
#include "platform/safe_write.h"

namespace fs = std::filesystem;

namespace font {

namespace {

const std::string STANDARD_FONT_NAME = "STANDARD.CHR";
constexpr std::uintmax_t SMALLEST_FONT_PROGRAM = platform::FONT_BYTES + 1;

// A regular file open for reading, with its length. Readers take only the span they need,
// so a name that points at a huge file costs no more than a small one.
struct OpenFile {
    std::ifstream in;
    std::uintmax_t length = 0;
};

// Nothing for a missing file, a folder, a device or a file that cannot be opened.
std::optional<OpenFile> openRegularFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    OpenFile file{std::ifstream(path, std::ios::binary), 0};
    if (!file.in.seekg(0, std::ios::end)) return std::nullopt;
    const std::streamoff length = file.in.tellg();
    if (length < 0) return std::nullopt;
    file.length = static_cast<std::uintmax_t>(length);
    return file;
}

// `count` bytes from `offset` on; nothing when the file yields fewer.
std::optional<std::string> readSpan(OpenFile& file, std::uintmax_t offset, size_t count) {
    std::string bytes(count, '\0');
    file.in.seekg(static_cast<std::streamoff>(offset));
    file.in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (static_cast<size_t>(file.in.gcount()) != count) return std::nullopt;
    return bytes;
}

// The font bytes as the shared byte reader yields them: 26 for every byte past the end.
Font fontFrom(std::string bytes) {
    platform::ByteReader reader(std::move(bytes));
    Font font{};
    // Fills the font whatever the string's length, so a caller that must refuse short files checks
    // first, as readFontFile does.
    for (uint8_t& byte : font) byte = reader.readByte();
    return font;
}

std::string folderList(const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders) {
        if (!list.empty()) list += ", ";
        std::error_code ec;
        list += folder == "." ? fs::current_path(ec).string() : folder;
    }
    return list;
}

// The bytes of a font program file: the loader, the font and a zero byte.
std::string fontProgramBytes(const Font& font) {
    // 1442 + 3584 + 1 = 5027 bytes, the size saveWorldFontProgram tests for.
    std::string bytes(FONT_LOADER_PROGRAM.begin(), FONT_LOADER_PROGRAM.end());
    bytes.append(font.begin(), font.end());
    bytes += '\0';
    return bytes;
}

}  // namespace

std::optional<Font> readStandardFontFrom(const std::vector<std::string>& folders,
                                         std::string& error) {
    for (const std::string& folder : folders) {
        const fs::path path =
            platform::resolveFileName((fs::path(folder) / STANDARD_FONT_NAME).string());
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        std::optional<OpenFile> file = openRegularFile(path);
        const std::optional<std::string> bytes =
            file ? readSpan(*file, 0, std::min<std::uintmax_t>(file->length, platform::FONT_BYTES))
                 : std::nullopt;
        if (!bytes) {
            error = STANDARD_FONT_NAME + " could not be read: " + path.string();
            return std::nullopt;
        }
        return fontFrom(*bytes);
    }
    error = STANDARD_FONT_NAME + " was not found. Looked in: " + folderList(folders);
    return std::nullopt;
}

std::optional<Font> readStandardFont(std::string& error) {
    return readStandardFontFrom(platform::dataFolders(), error);
}

std::optional<Font> readFontFile(const std::string& dosName) {
    std::optional<OpenFile> file = openRegularFile(platform::resolveFileName(dosName));
    if (!file || file->length < SMALLEST_FONT_PROGRAM) return std::nullopt;
    std::optional<std::string> bytes =
        readSpan(*file, file->length - SMALLEST_FONT_PROGRAM, platform::FONT_BYTES);
    if (!bytes) return std::nullopt;
    return fontFrom(std::move(*bytes));
}

bool writeFontFile(const std::string& dosName, const Font& font) {
    // Filled by writeFileSafely but not passed on; the caller learns just true or false.
    std::string error;
    return platform::writeFileSafely(platform::resolveFileName(dosName), fontProgramBytes(font),
                                     error);
}

}  // namespace font
