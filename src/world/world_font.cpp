#include "world/world_font.h"

#include "dialogs/message_box.h"
#include "dialogs/question_box.h"
#include "font/font_file.h"
#include "font/font_install.h"
#include "font/font_programs.h"
#include "platform/dos_files.h"

namespace world {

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
    if (refused) return standardFont;
    return font::readFontFile(*file);
}

namespace {

// Where a font program is named, which tells font programs apart; empty for none.
std::string programPath(const std::optional<std::string>& dosName) {
    return dosName ? platform::absoluteName(*dosName) : std::string();
}

// The font the world's font program `program` holds as far as this run knows.
const font::Font& knownFont(const Session& s, const std::string& program) {
    const SavedFont& saved = s.editor.savedFont;
    return !program.empty() && saved.program == program ? saved.font : s.standardFont;
}

void tellUnsavedFont(platform::Machine& m) {
    dialogs::showMessage(m, {"The font has changes: Alt+C then S saves them;",
                             "W names the font file.", "Press any key."});
}

bool refuseNonFontProgram(platform::Machine& m, const std::string& dosName) {
    dialogs::showMessage(m, {"The font was not saved to the world's font file", dosName,
                             "It is not a font program, and is kept as it was.", "Press any key."});
    return false;
}

}  // namespace

void applyWorldFont(platform::Machine& m, Session& s) {
    const std::optional<font::Font> font = worldFont(s.world, s.standardFont);
    s.editor.savedFont = {programPath(worldFontFile(s.world.fileName, s.world.fontFileName)),
                          font.value_or(s.standardFont)};
    if (!font) return;  // a font file that cannot be read changes nothing
    s.editor.workingFont = *font;
    font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
}

bool fontHasUnsavedChanges(const Session& s) {
    const std::string program = programPath(worldFontFile(s.world.fileName, s.world.fontFileName));
    return s.editor.workingFont != knownFont(s, program);
}

void followChosenFontFile(Session& s) {
    const std::optional<std::string> file = worldFontFile(s.world.fileName, s.world.fontFileName);
    const std::optional<platform::FileIdentity> program =
        file ? platform::identityOf(*file) : std::nullopt;
    const bool readFromIt = program && program == platform::identityOf(s.world.fontFileName);
    s.editor.savedFont = {programPath(file), readFromIt ? s.editor.workingFont : s.standardFont};
}

void noteFontProgramContents(Session& s) {
    const std::optional<std::string> file = worldFontFile(s.world.fileName, s.world.fontFileName);
    if (!file || !platform::isRegularFile(*file)) return;
    if (font::readFontFile(*file) == s.editor.workingFont)
        s.editor.savedFont = {programPath(file), s.editor.workingFont};
}

bool saveWorldFont(platform::Machine& m, Session& s, const std::string& worldFileName) {
    const font::Font& working = s.editor.workingFont;
    const std::optional<std::string> file = worldFontFile(worldFileName, s.world.fontFileName);
    if (!file) {
        if (working == s.standardFont) return true;
        tellUnsavedFont(m);
        return false;
    }
    // Saved elsewhere, the world's font program is another file, of which nothing was read.
    SavedFont& saved = s.editor.savedFont;
    const std::string program = programPath(file);
    if (saved.program != program) saved = {program, s.standardFont};
    if (working == saved.font) return true;  // no font to keep

    if (!platform::fileExists(*file)) {
        if (working == s.standardFont) return true;  // a world without one shows it all the same
    } else {
        if (platform::fileSize(*file) != font::FONT_PROGRAM_SIZE)
            return refuseNonFontProgram(m, *file);
        const std::optional<font::Font> onDisk = font::readFontFile(*file);
        if (onDisk == working) {
            saved.font = working;
            return true;
        }
        // Changed on disk since it was read, or never read: someone else's font now.
        if (onDisk != saved.font && !dialogs::mayReplace(m, *file, false)) return false;
    }
    if (!font::saveFontProgram(m, *file, working)) return false;
    saved.font = working;
    s.files.noteWritten(*file);
    return true;
}

}  // namespace world
