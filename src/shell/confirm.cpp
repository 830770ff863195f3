#include "shell/confirm.h"

#include <optional>

#include "board_view/renderer.h"
#include "dialogs/box.h"
#include "platform/attributes.h"

namespace shell {

using namespace dialogs;
using namespace platform;

bool confirm(platform::Machine& m) {
    return confirm(m, std::string(platform::QUIT_QUESTION));
}

bool confirm(platform::Machine& m, std::string_view question) {
    drawBox(m, 12, 15, 14, 46, RAISED);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    drawCenteredText(m, 13, question);
    board_view::showPage(m);
    for (;;)
        if (const std::optional<bool> answer = platform::yesNoAnswer(m.waitKey())) return *answer;
}

}  // namespace shell
