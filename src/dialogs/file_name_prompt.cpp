#include "dialogs/file_name_prompt.h"

#include <algorithm>

#include "dialogs/attributes.h"
#include "dialogs/box.h"
#include "dialogs/edit_field.h"

namespace dialogs {

namespace {

constexpr int FIELD_LENGTH = 12;
constexpr int FIELD_ROW = 13;
constexpr int FIELD_COLUMN = 25;

}  // namespace

std::string promptFileName(platform::Machine& m, const std::string& initial) {
    drawBox(m, 10, 21, 15, 40, RAISED);
    drawBox(m, 12, 23, 14, 38, SUNKEN);
    m.setColor(onColour(WHITE, BLUE));
    drawCenteredText(m, 11, "Type filename:");
    m.gotoRC(FIELD_ROW, FIELD_COLUMN);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    // A longer name (a path, a long file name) is shown whole rather than cut, so that Enter
    // saves to the file it came from; the field then runs over the box's edge.
    const int longest = platform::SCREEN_COLS - FIELD_COLUMN + 1;
    const int length = std::clamp(static_cast<int>(initial.size()), FIELD_LENGTH, longest);
    m.setDisplayedPage(platform::WORK_PAGE);
    const std::string typed = editField(m, length, initial, FILENAME_CHARS);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    return wasEscaped(typed) ? std::string() : typed;
}

}  // namespace dialogs
