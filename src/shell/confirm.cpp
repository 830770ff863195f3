#include "shell/confirm.h"

#include "board_view/renderer.h"
#include "dialogs/box.h"
#include "platform/attributes.h"

namespace shell {

using namespace dialogs;
using namespace platform;

bool confirm(platform::Machine& m) {
    return confirm(m, "Are you sure? (Y/N)");
}

bool confirm(platform::Machine& m, std::string_view question) {
    drawBox(m, 12, 15, 14, 46, RAISED);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    drawCenteredText(m, 13, question);
    board_view::showPage(m);
    for (;;) {
        // Extended keys have the character code 0 and are ignored with the rest.
        switch (m.waitKey().ch) {
            case 'Y':
            case 'y':
            case ' ':
            case platform::KEY_ENTER: return true;
            case 'N':
            case 'n':
            case platform::KEY_ESC: return false;
            default: break;
        }
    }
}

}  // namespace shell
