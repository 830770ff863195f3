#include "world/world_font.h"

#include "dialogs/message_box.h"
#include "dialogs/question_box.h"
#include "font/font_install.h"
#include "font/font_programs.h"
#include "font/glyphs/font_file.h"
#include "platform/dos_files.h"

namespace world {

namespace {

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
    s.editor.savedFont = {fontProgramPath(worldFontFile(s.world.fileName, s.world.fontFileName)),
                          font.value_or(s.standardFont)};
    if (!font) return;  // a font file that cannot be read changes nothing
    s.editor.workingFont = *font;
    font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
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
    const std::string program = fontProgramPath(file);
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
