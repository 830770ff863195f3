/*
 * Resolves a world's font name to a file and keeps the session's record of what that file holds.
 * The record pairs a program's path with a font and counts only while that path is the one the
 * world names now. The unsaved-changes test compares the working font with it, and the two
 * functions after that test bring it up to date.
 */
#include "world/session/world_font_file.h"

#include "font/glyphs/font_file.h"
#include "platform/dos_files.h"

namespace world {

namespace {

// The font the world's font program `program` holds as far as this run knows.
const font::Font& knownFont(const Session& s, const std::string& program) {
    const SavedFont& saved = s.editor.savedFont;
    // The standard font stands in when the world names no program or the record belongs to another
    // one.
    return !program.empty() && saved.program == program ? saved.font : s.standardFont;
}

}  // namespace

std::optional<std::string> worldFontFile(const std::string& worldFileName,
                                         const std::string& fontFileName) {
    if (fontFileName.empty() || fontFileName == "." || fontFileName == "..") return std::nullopt;
    if (fontFileName.find_first_of("\\/") != std::string::npos) return std::nullopt;
    const size_t folderEnd = worldFileName.find_last_of("\\/");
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
    // A missing file is not refused here: it goes on to the read, which then yields nothing.
    if (refused) return standardFont;
    return font::readFontFile(*file);
}

std::string fontProgramPath(const std::optional<std::string>& dosName) {
    return dosName ? platform::absoluteName(*dosName) : std::string();
}

bool fontHasUnsavedChanges(const Session& s) {
    const std::string program =
        fontProgramPath(worldFontFile(s.world.fileName, s.world.fontFileName));
    return s.editor.workingFont != knownFont(s, program);
}

void followChosenFontFile(Session& s) {
    const std::optional<std::string> file = worldFontFile(s.world.fileName, s.world.fontFileName);
    const std::optional<platform::FileIdentity> program =
        file ? platform::identityOf(*file) : std::nullopt;
    // Two empty optionals compare equal, so without the first test a file missing in both places
    // would pass for a match.
    const bool readFromIt = program && program == platform::identityOf(s.world.fontFileName);
    s.editor.savedFont = {fontProgramPath(file),
                          readFromIt ? s.editor.workingFont : s.standardFont};
}

void noteFontProgramContents(Session& s) {
    const std::optional<std::string> file = worldFontFile(s.world.fileName, s.world.fontFileName);
    if (!file || !platform::isRegularFile(*file)) return;
    // An empty read never equals a font, so an unreadable file leaves the record alone.
    if (font::readFontFile(*file) == s.editor.workingFont)
        s.editor.savedFont = {fontProgramPath(file), s.editor.workingFont};
}

}  // namespace world
