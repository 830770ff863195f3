// The help viewer: KELPO.HLP in a framed window, one section at a time, with headings, plain
// text and link lines that jump to labelled places.
#pragma once

#include <optional>
#include <string>

#include "platform/machine.h"
#include "program_editor/language/help_file.h"
#include "world/session/session.h"

namespace program_editor {

constexpr const char* HELP_PRINT_FILE_NAME = "HELP.TXT";

// Shows the help until Esc. The file is read afresh at every opening, from the current folder
// or the data folders, and the viewer starts at its top; a missing, unreadable or empty file
// shows a section that says so. P writes the section on show to HELP.TXT in the current folder
// and says so for a moment on the footer line. The caller redraws its screen afterwards.
void showHelp(platform::Machine& m);

// The main loop's H. The caller redraws the whole board afterwards.
void helpCommand(platform::Machine& m, world::Session& s);

// The help text of KELPO.HLP as the viewer shows it, or the section it shows in its place.
HelpText loadHelpText();
// The same for the file at a host path: nothing stands for a help file found nowhere.
HelpText helpTextFrom(const std::optional<std::string>& path);

// The section as text lines the way the window shows it: plain lines as they are, headings
// centred over the window's width, links as ">" and a blank before their text. Each line ends
// with CR LF.
std::string sectionText(const HelpText& help, const HelpSection& section);

}  // namespace program_editor
