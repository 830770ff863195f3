/*
 * Finds, reads and parses the editor's settings file. userSettingsPath() gives a path or an empty
 * string, readUserSettings() fetches the bytes there, and parseUserSettings() applies them line by
 * line over the defaults. A file that cannot be read gives the defaults with no problem noted.
 */
#include "platform/user_settings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/dos_files.h"
#include "platform/text_lines.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The result is a view into the same text, so it lives only as long as that text does.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

UserSettings parseUserSettings(std::string_view text, std::vector<std::string>& problems) {
    UserSettings settings;
    int number = 0;
    for (const std::string_view whole : textLines(text)) {
        // Counted before blank lines and remarks are skipped, so a message names the line as an
        // editor numbers it.
        ++number;
        const std::string_view line = trimmed(whole);
        if (line.empty() || line.front() == '#') continue;
        const std::string at = "line " + std::to_string(number) + ": ";
        // The first equals sign divides the line: "mouse = on = off" has the value "on = off" and
        // is reported.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back(at + "not a setting (name = value)");
            continue;
        }
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (name != "mouse") {
            problems.push_back(at + "no setting is called \"" + std::string(name) + "\"");
        } else if (value == "on" || value == "off") {
            // A later valid line overrides an earlier one; an invalid one leaves the value as it
            // was.
            settings.mouse = value == "on";
        } else {
            problems.push_back(at + "mouse is on or off");
        }
    }
    return settings;
}

std::string userSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (config && *config == '/')
        return (fs::path(config) / "quillan" / "settings").lexically_normal().string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return (fs::path(home) / ".config" / "quillan" / "settings").lexically_normal().string();
    return {};
}

UserSettings readUserSettings(const std::string& hostPath, std::vector<std::string>& problems) {
    // A few settings: more than this is no settings file.
    constexpr size_t LONGEST = 64 * 1024;
    if (hostPath.empty()) return {};
    const std::optional<FilePart> file = readHostFilePart(hostPath, LONGEST);
    if (!file) return {};
    return parseUserSettings(file->bytes, problems);
}

}  // namespace platform
