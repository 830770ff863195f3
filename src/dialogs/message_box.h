// A message in a raised box over the board area, for failures the user must know about
// (a save that could not be written). It waits for a key, then puts back the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace dialogs {

// The paragraph broken between words into lines of at most `width` characters (one empty line
// for an empty paragraph); a word longer than a line (a long path) is broken where it must be.
std::vector<std::string> wrappedLines(const std::string& paragraph, size_t width);

// Each line that is longer than `width` broken between words (wrappedLines); the others stay
// as they are.
std::vector<std::string> fittedLines(const std::vector<std::string>& lines, size_t width);

// Lines longer than the board area allows are broken between words, and lines past the 14 that
// fit between row 10 and the screen's foot are left out. Shows the box on the visible page,
// waits for any key, restores the work page as it was and shows it again.
void showMessage(platform::Machine& m, const std::vector<std::string>& lines);

}  // namespace dialogs
