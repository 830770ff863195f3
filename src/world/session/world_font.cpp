/*
 * Turns the font name in a world's header into a path beside the world file, and that path into a
 * font. A name that gives no path yields the standard font, while an accepted name whose file
 * cannot be read yields nothing, so a caller can tell the two apart.
 */
#include "world/session/world_font.h"

#include "font/glyphs/font_file.h"
#include "platform/dos_files.h"

namespace world {

std::optional<std::string> worldFontFile(const std::string& worldFileName,
                                         const std::string& fontFileName) {
    if (fontFileName.empty() || fontFileName == "." || fontFileName == "..") return std::nullopt;
    if (fontFileName.find_first_of("\\/") != std::string::npos) return std::nullopt;
    const size_t folderEnd = worldFileName.find_last_of("\\/");
    // The separator stays: "GAMES\TOWN.ZZT" gives "GAMES\", a bare "TOWN.ZZT" an empty folder.
    const std::string folder =
        folderEnd == std::string::npos ? std::string() : worldFileName.substr(0, folderEnd + 1);
    return folder + fontFileName;
}

std::optional<font::Font> worldFont(const World& world, const font::Font& standardFont) {
    const std::optional<std::string> file = worldFontFile(world.fileName, world.fontFileName);
    // A link beside the world is followed only as far as the world's own folder.
    const bool refused =
        !file || (platform::fileExists(*file) &&
                  (!platform::isRegularFile(*file) || !platform::staysInItsFolder(*file)));
    if (refused) return standardFont;
    return font::readFontFile(*file);
}

}  // namespace world
