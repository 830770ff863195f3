/*
 * Both forms end in the yes-or-no box; the short one supplies the quitting question.
 */
#include "shell/confirm.h"

#include "dialogs/question_box.h"

namespace shell {

bool confirm(platform::Machine& m) {
    return confirm(m, platform::QUIT_QUESTION);
}

bool confirm(platform::Machine& m, std::string_view question) {
    return dialogs::askYesNo(m, question);
}

}  // namespace shell
