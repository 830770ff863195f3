/*
 * Stands between the user and the font file functions, with a size filter for the file selector, a
 * load and a save. Load and save let the file functions do their work first and speak up only when
 * it fails, so a success is silent and the returned bool tells the caller how it went.
 */
#include "font/font_programs.h"

#include <optional>

#include "dialogs/message_box.h"
#include "font/glyphs/font_file.h"
#include "platform/dos_files.h"

namespace font {

namespace {

constexpr const char* PRESS_ANY_KEY = "Press any key.";

// A font program is told from other programs by its size alone; it shows no description.
std::optional<std::string> fontProgram(std::string_view, uintmax_t length) {
    if (length != FONT_PROGRAM_SIZE) return std::nullopt;
    return std::string();
}

}  // namespace

const dialogs::FileKind FONT_PROGRAMS{"*.COM", fontProgram};

bool loadFontProgram(platform::Machine& m, const std::string& dosName, Font& font) {
    // The listing's size test is not repeated here: a named file of 3585 bytes or more loads,
    // whatever its exact size.
    const std::optional<Font> loaded = readFontFile(dosName);
    if (!loaded) {
        dialogs::showMessage(
            m, {"Could not load the font from " + dosName + ":", "It is not a font program.",
                "The font stays as it was.", PRESS_ANY_KEY});
        return false;
    }
    font = *loaded;
    return true;
}

bool saveFontProgram(platform::Machine& m, const std::string& dosName, const Font& font) {
    // Asked before the write, so that the message tells what was there when the user chose to
    // save.
    const bool existed = platform::fileExists(dosName);
    if (writeFontFile(dosName, font)) return true;
    dialogs::showMessage(
        m, {"Could not save the font to " + dosName + ".",
            existed ? "The old file is kept as it was." : "Nothing was written.", PRESS_ANY_KEY});
    return false;
}

}  // namespace font
