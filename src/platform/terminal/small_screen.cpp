#include "platform/terminal/small_screen.h"

#include <algorithm>

#include "platform/machine.h"

namespace platform {

namespace {

// Sizes are written with this in place of their blanks, so that no line breaks inside one.
constexpr char UNBROKEN_BLANK = '\x01';

std::string sizeText(int cols, int rows) {
    return std::to_string(cols) + UNBROKEN_BLANK + 'x' + UNBROKEN_BLANK + std::to_string(rows);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(separator, at), text.size());
        if (end > at) parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The text's words in lines of at most `width` characters. A word longer than a line starts
// a line of its own and goes on over as many as it needs, a size broken at its blanks.
void wrapInto(std::vector<std::string>& lines, std::string_view text, size_t width) {
    std::string line;
    const auto add = [&](std::string_view word) {
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ';
            line += word;
            return;
        }
        if (!line.empty()) lines.push_back(line);
        line = word;
    };
    for (const std::string_view word : split(text, ' ')) {
        if (word.size() <= width) {
            add(word);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        for (std::string_view part : split(word, UNBROKEN_BLANK))
            for (; !part.empty(); part.remove_prefix(std::min(part.size(), width)))
                add(part.substr(0, width));
    }
    if (!line.empty()) lines.push_back(line);
}

std::vector<std::string> laidOut(const std::vector<std::string>& paragraphs, size_t width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) wrapInto(lines, paragraph, width);
    for (std::string& line : lines) std::replace(line.begin(), line.end(), UNBROKEN_BLANK, ' ');
    return lines;
}

}  // namespace

std::vector<std::string> enlargeRequestLines(int cols, int rows, bool asking) {
    const std::string size = sizeText(cols, rows);
    const std::string needed = sizeText(SCREEN_COLS, SCREEN_ROWS);
    const std::string full =
        "Please make the terminal at least " + needed + " (it is " + size + ").";
    const std::string brief = "At least " + needed + " (it is " + size + ").";
    const std::string tiny = size + " < " + needed;
    const std::string question(QUIT_QUESTION);
    const std::string hint = "Q quits.";
    // From the longest wording to the shortest; the size before the hint, the question
    // before the size.
    const std::vector<std::vector<std::string>> wordings =
        asking
            ? std::vector<std::vector<std::string>>{{full, question},
                                                    {brief, question},
                                                    {tiny, question},
                                                    {question}}
            : std::vector<std::vector<std::string>>{{full, hint}, {brief, hint}, {brief}, {tiny}};
    const size_t width = static_cast<size_t>(std::max(cols, 1));
    const size_t height = static_cast<size_t>(std::max(rows, 1));
    std::vector<std::string> lines;
    for (const std::vector<std::string>& wording : wordings) {
        lines = laidOut(wording, width);
        if (lines.size() <= height) return lines;
    }
    lines.resize(height);
    return lines;
}

SmallScreenStep SmallScreenKeys::press(const Key& key) {
    if (key.pasted) return SmallScreenStep::NOTHING;
    if (!asking_) {
        if (!key.isChar('Q') && !key.isChar('q') && !key.isChar(KEY_ESC))
            return SmallScreenStep::NOTHING;
        asking_ = true;
        return SmallScreenStep::ASK;
    }
    const std::optional<bool> answer = yesNoAnswer(key);
    if (!answer) return SmallScreenStep::NOTHING;
    asking_ = false;
    return *answer ? SmallScreenStep::QUIT : SmallScreenStep::STOP_ASKING;
}

}  // namespace platform
