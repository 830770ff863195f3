#include "shell/confirm.h"

#include <algorithm>
#include <optional>

#include "dialogs/attributes.h"
#include "dialogs/box.h"
#include "shell/renderer.h"

namespace shell {

using namespace dialogs;

namespace {

constexpr int TOP_ROW = 12;
constexpr int ONE_LINE_LEFT = 15;
constexpr int ONE_LINE_RIGHT = 46;
constexpr size_t WIDEST_LINE = 54;  // the box stays in the board's columns
constexpr size_t MOST_LINES = platform::SCREEN_ROWS - TOP_ROW - 1;  // the box ends on row 25

bool waitForAnswer(platform::Machine& m) {
    showPage(m);
    for (;;)
        if (const std::optional<bool> answer = platform::yesNoAnswer(m.waitKey())) return *answer;
}

}  // namespace

bool confirm(platform::Machine& m) {
    return confirm(m, std::string(platform::QUIT_QUESTION));
}

bool confirm(platform::Machine& m, std::string_view question) {
    drawBox(m, TOP_ROW, ONE_LINE_LEFT, TOP_ROW + 2, ONE_LINE_RIGHT, RAISED);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    drawCenteredText(m, TOP_ROW + 1, question);
    return waitForAnswer(m);
}

bool confirm(platform::Machine& m, const std::vector<std::string>& lines) {
    size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line.size());
    widest = std::min(widest, WIDEST_LINE);
    const int width = std::max(static_cast<int>(widest) + 4, ONE_LINE_RIGHT - ONE_LINE_LEFT + 1);
    const int left = centredColumn(static_cast<size_t>(width));
    const size_t shown = std::min(lines.size(), MOST_LINES);
    const int bottom = TOP_ROW + static_cast<int>(shown) + 1;
    drawBox(m, TOP_ROW, left, bottom, left + width - 1, RAISED);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    for (size_t i = 0; i < shown; ++i)
        drawCenteredText(m, TOP_ROW + 1 + static_cast<int>(i), lines[i].substr(0, widest));
    return waitForAnswer(m);
}

}  // namespace shell
