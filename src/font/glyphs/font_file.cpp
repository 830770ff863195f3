/*
 * Turns font files into fonts and fonts into font programs. Both readers cut a run of bytes out of
 * a file and pass it to fontFrom, which makes a complete font of it; the cut lies at the start of
 * a standard font file, but just before the last byte of a font program. Writing builds the whole
 * file in memory and hands it over in one call.
 */
#include "font/glyphs/font_file.h"

#include "font/glyphs/font_loader.h"
#include "platform/byte_reader.h"
#include "platform/dos_files.h"
#include "platform/safe_write.h"

namespace font {

namespace {

const std::string STANDARD_FONT_NAME = "STANDARD.CHR";
constexpr size_t SMALLEST_FONT_PROGRAM = platform::FONT_BYTES + 1;

// The font bytes as the shared byte reader yields them: 26 for every byte past the end.
Font fontFrom(std::string bytes) {
    platform::ByteReader reader(std::move(bytes));
    Font font{};
    // The loop runs over the font, not the string: 3000 bytes of input leave the last 584 bytes of
    // the font at 26.
    for (uint8_t& byte : font) byte = reader.readByte();
    return font;
}

std::string folderList(const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders) {
        if (!list.empty()) list += ", ";
        list += folder == "." ? platform::currentFolder() : folder;
    }
    return list;
}

}  // namespace

std::string fontProgramBytes(const Font& font) {
    std::string bytes(FONT_LOADER_PROGRAM.begin(), FONT_LOADER_PROGRAM.end());
    bytes.append(font.begin(), font.end());
    bytes += '\0';
    return bytes;
}

platform::Result<Font> readStandardFontFrom(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::string name = folder + "/" + STANDARD_FONT_NAME;
        // A folder without the file is passed over, but a file that is there and cannot be read
        // ends the search: later folders are not tried.
        if (!platform::isRegularFile(name)) continue;
        std::optional<platform::FilePart> file = platform::readFilePart(name, platform::FONT_BYTES);
        if (!file)
            return platform::Failure{STANDARD_FONT_NAME +
                                     " could not be read: " + platform::resolveFileName(name)};
        return fontFrom(std::move(file->bytes));
    }
    return platform::Failure{STANDARD_FONT_NAME +
                             " was not found. Looked in: " + folderList(folders)};
}

platform::Result<Font> readStandardFont() {
    return readStandardFontFrom(platform::dataFolders());
}

std::optional<Font> readFontFile(const std::string& dosName) {
    // The font ends one byte before the end, however long the file is.
    std::optional<platform::FilePart> file =
        platform::readFilePart(dosName, SMALLEST_FONT_PROGRAM, platform::ReadFrom::END);
    if (!file || file->bytes.size() < SMALLEST_FONT_PROGRAM) return std::nullopt;
    // Drops the last of the 3585 bytes, the one that follows the font in a font program.
    file->bytes.resize(platform::FONT_BYTES);
    return fontFrom(std::move(file->bytes));
}

bool writeFontFile(const std::string& dosName, const Font& font) {
    return static_cast<bool>(
        platform::writeFileSafely(platform::resolveFileName(dosName), fontProgramBytes(font)));
}

}  // namespace font
