// Yes-or-no questions in the confirmation box: "Are you sure? (Y/N)" and its kin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace dialogs {

// The longest line the box holds: it then spans the board area, columns 1..60.
constexpr size_t QUESTION_WIDTH = 56;

// Draws the raised box from row 12 with the lines centred in light cyan on blue (the box of
// columns 15..46 for lines of up to 28 characters, wider for longer ones, a line longer than
// QUESTION_WIDTH broken between words), shows it and waits for an answer: true for Y, Space
// or Enter, false for N or Esc; other keys are ignored. The box stays on the work page.
[[nodiscard]] bool askYesNo(platform::Machine& m, const std::vector<std::string>& lines);
// The same for one question, broken between words into lines the box holds.
[[nodiscard]] bool askYesNo(platform::Machine& m, std::string_view question);

// The lines of "NAME exists. Replace it? (Y/N)": one line when it fits the box, otherwise
// "NAME exists." over lines of its own (its end kept when the screen cannot hold it all) and
// the question below.
std::vector<std::string> replaceQuestion(const std::string& name);

// True when the file at the DOS-style name may be written: nothing stands there, the caller
// knows it may be replaced (`known`), or the user answers Y to replaceQuestion. The screen the
// question covers is put back either way.
[[nodiscard]] bool mayReplace(platform::Machine& m, const std::string& dosName, bool known);

}  // namespace dialogs
