#include "dialogs/file_name_prompt.h"

#include <algorithm>

#include "dialogs/box.h"
#include "dialogs/edit_field.h"
#include "dialogs/question_box.h"
#include "platform/attributes.h"

namespace dialogs {

using namespace platform;

namespace {

constexpr int FIELD_COLUMNS = 12;
constexpr int FIELD_ROW = 13;
constexpr int FIELD_COLUMN = 25;

}  // namespace

std::string promptFileName(platform::Machine& m, const std::string& initial) {
    drawBox(m, {10, 21, 15, 40}, RAISED);
    drawBox(m, {12, 23, 14, 38}, SUNKEN);
    m.setColour(onColour(WHITE, BLUE));
    drawCentredText(m, 11, "Type filename:");
    m.gotoRC({FIELD_ROW, FIELD_COLUMN});
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    // A longer name (a path, a long file name) is kept whole, so that Enter saves to the file
    // it came from; it scrolls inside the field's columns instead of running over the box.
    const int length = std::max(static_cast<int>(initial.size()), FIELD_COLUMNS);
    m.setDisplayedPage(platform::WORK_PAGE);
    const std::string typed = editScrollingField(m, length, FIELD_COLUMNS, initial, FILENAME_CHARS);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    return wasEscaped(typed) ? std::string() : typed;
}

std::string promptNewFileName(platform::Machine& m, const std::string& initial,
                              const Replaceable& replaceable) {
    std::string name = initial;
    for (;;) {
        name = promptFileName(m, name);
        if (name.empty() || mayReplace(m, name, replaceable(name))) return name;
    }
}

}  // namespace dialogs
