#include "dialogs/message_box.h"

#include <algorithm>

#include "dialogs/attributes.h"
#include "dialogs/box.h"

namespace dialogs {

namespace {

constexpr int TOP_ROW = 10;
constexpr size_t WIDEST_LINE = 54;  // the box, a blank and the text stay in columns 1..60

}  // namespace

void showMessage(platform::Machine& m, const std::vector<std::string>& lines) {
    const platform::Page covered = m.page(platform::WORK_PAGE);
    size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line.size());
    widest = std::min(widest, WIDEST_LINE);

    const int width = static_cast<int>(widest) + 4;  // edges and a blank on each side
    const int left = centredColumn(static_cast<size_t>(width));
    const int bottom = TOP_ROW + static_cast<int>(lines.size()) + 1;
    drawBox(m, TOP_ROW, left, bottom, left + width - 1, RAISED);
    m.setColor(onColour(WHITE, BLUE));
    for (size_t i = 0; i < lines.size(); ++i)
        drawCenteredText(m, TOP_ROW + 1 + static_cast<int>(i), lines[i].substr(0, widest));
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);

    m.waitKey();
    m.page(platform::WORK_PAGE) = covered;
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

}  // namespace dialogs
