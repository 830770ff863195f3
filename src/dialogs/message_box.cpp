/*
 * Breaks text into lines and shows them in a box sized to fit, which stays until a key or a click.
 * showMessage passes its text through fittedLines, which hands a line too long for the box to
 * wrappedLines, and only then measures the box. The box is drawn on the work page and shown by
 * copying that page to the visible one.
 */
#include "dialogs/message_box.h"

#include <algorithm>

#include "dialogs/box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "platform/attributes.h"

namespace dialogs {

using namespace platform;

namespace {

constexpr int TOP_ROW = 10;
constexpr size_t WIDEST_LINE = 54;  // the box, a blank and the text stay in columns 1..60
constexpr size_t MOST_LINES = platform::SCREEN_ROWS - TOP_ROW - 1;  // the box ends on row 25

}  // namespace

std::vector<std::string> wrappedLines(const std::string& paragraph, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t position = 0;
    while (position < paragraph.size()) {
        const size_t end = std::min(paragraph.find(' ', position), paragraph.size());
        std::string word = paragraph.substr(position, end - position);
        position = end + 1;
        while (word.size() > width) {  // a word no line holds
            // The line gathered so far goes out first, so that the pieces follow it in order. With
            // a width of 54, a word of 120 characters leaves two pieces of 54 here, and its last
            // 12 go on as an ordinary word.
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        // The 1 counts the blank before the word. An empty line takes the word without this test,
        // as the loop above has cut it to fit.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> fittedLines(const std::vector<std::string>& lines, size_t width) {
    std::vector<std::string> fitted;
    for (const std::string& line : lines) {
        if (line.size() <= width) {
            fitted.push_back(line);
            continue;
        }
        const std::vector<std::string> wrapped = wrappedLines(line, width);
        fitted.insert(fitted.end(), wrapped.begin(), wrapped.end());
    }
    return fitted;
}

void showMessage(platform::Machine& m, const std::vector<std::string>& given) {
    const std::vector<std::string> lines = fittedLines(given, WIDEST_LINE);
    size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line.size());

    const int width = static_cast<int>(widest) + 4;  // edges and a blank on each side
    const int left = centredColumn(static_cast<size_t>(width));
    const size_t shown = std::min(lines.size(), MOST_LINES);
    const int bottom = TOP_ROW + static_cast<int>(shown) + 1;
    {
        // The inner block ends the life of `covered` before the last copyPage, which would
        // otherwise show the box again.
        const SavedScreen covered(m);
        drawBox(m, {TOP_ROW, left, bottom, left + width - 1}, RAISED);
        m.setColour(onColour(WHITE, BLUE));
        for (size_t i = 0; i < shown; ++i)
            drawCentredText(m, TOP_ROW + 1 + static_cast<int>(i), lines[i]);
        m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
        waitForAnyKey(m);  // any key or a click closes the box
    }
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

}  // namespace dialogs
