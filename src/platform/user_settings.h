// The editor's own settings, beside the game file in the user's configuration folder
// ($XDG_CONFIG_HOME/quillan/settings, or ~/.config/quillan/settings). They belong to this host,
// not to the game's worlds: KELPO.CFG keeps the configuration dialog's five settings. The file
// is written by hand, a setting a line:
//
//   # what the editor does with the mouse
//   mouse = off
//
// Empty lines and lines starting with "#" are left out. Paths here are host paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct UserSettings {
    bool mouse = true;  // "mouse = on" or "off": whether the editor takes mouse events
};

// The settings of the text, from the defaults; a line it cannot read is left out and noted in
// `problems` ("line 3: ..."), so that one wrong line never costs the others.
UserSettings parseUserSettings(std::string_view text, std::vector<std::string>& problems);

// "$XDG_CONFIG_HOME/quillan/settings", or "$HOME/.config/quillan/settings" when XDG_CONFIG_HOME is
// not set to an absolute path; empty when neither names one.
std::string userSettingsPath();

// The settings in the file at the host path; the defaults when there is no such file.
UserSettings readUserSettings(const std::string& hostPath, std::vector<std::string>& problems);

}  // namespace platform
