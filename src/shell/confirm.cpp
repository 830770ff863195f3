#include "shell/confirm.h"

#include <optional>

#include "dialogs/attributes.h"
#include "dialogs/box.h"
#include "shell/renderer.h"

namespace shell {

using namespace dialogs;

bool confirm(platform::Machine& m) {
    return confirm(m, std::string(platform::QUIT_QUESTION));
}

bool confirm(platform::Machine& m, std::string_view question) {
    drawBox(m, 12, 15, 14, 46, RAISED);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    drawCenteredText(m, 13, question);
    showPage(m);
    for (;;)
        if (const std::optional<bool> answer = platform::yesNoAnswer(m.waitKey())) return *answer;
}

}  // namespace shell
