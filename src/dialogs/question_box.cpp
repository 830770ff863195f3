/*
 * Asks yes-or-no questions in a box and guards file replacement with one. The text is broken into
 * lines first, the box is sized to them and drawn on the work page, and that page is copied to the
 * visible one before the wait for a key. The box stays on the work page, so a caller that needs
 * the covered screen back saves it beforehand, as mayReplace does.
 */
#include "dialogs/question_box.h"

#include <algorithm>
#include <optional>

#include "dialogs/box.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "platform/attributes.h"
#include "platform/known_files.h"

namespace dialogs {

using namespace platform;

namespace {

constexpr int TOP_ROW = 12;
constexpr int NARROWEST_LEFT = 15;
constexpr int NARROWEST_RIGHT = 46;
// The box ends on the screen's last row at most.
constexpr size_t MOST_LINES = platform::SCREEN_ROWS - TOP_ROW - 1;
constexpr const char* REPLACE_ENDING = " exists. Replace it? (Y/N)";

bool answer(platform::Machine& m) {
    bool yes = false;
    runModal(m, {.answer = answerKeys([&yes](const platform::Key& key) {
                     const std::optional<bool> said = platform::yesNoAnswer(key);
                     // A key that is neither yes nor no gives an empty optional, so `yes` is
                     // written only by a real answer.
                     if (!said) return ModalStep::GO_ON;
                     yes = *said;
                     return ModalStep::DONE;
                 })});
    return yes;
}

}  // namespace

bool askYesNo(platform::Machine& m, const std::vector<std::string>& given) {
    std::vector<std::string> lines = fittedLines(given, QUESTION_WIDTH);
    // The question ends the box: lines past what the screen holds go from the top.
    if (lines.size() > MOST_LINES) lines.erase(lines.begin(), lines.end() - MOST_LINES);
    const size_t shown = lines.size();
    int left = NARROWEST_LEFT;
    int right = NARROWEST_RIGHT;
    for (size_t i = 0; i < shown; ++i) {
        const size_t length = lines[i].size();
        const int start = centredColumn(length);
        left = std::min(left, start - 2);  // the edge and a blank on each side
        // A 28-character line starting at column 17 gives 15 and 46, exactly the narrowest box.
        right = std::max(right, start + static_cast<int>(length) + 1);
    }
    drawBox(m, {TOP_ROW, left, TOP_ROW + static_cast<int>(shown) + 1, right}, RAISED);
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    for (size_t i = 0; i < shown; ++i)
        drawCentredText(m, TOP_ROW + 1 + static_cast<int>(i), lines[i]);
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    return answer(m);
}

bool askYesNo(platform::Machine& m, std::string_view question) {
    return askYesNo(m, wrappedLines(std::string(question), QUESTION_WIDTH));
}

std::vector<std::string> replaceQuestion(const std::string& name) {
    const std::string whole = name + REPLACE_ENDING;
    // The ending takes 26 characters, so names of up to 30 stay on one line.
    if (whole.size() <= QUESTION_WIDTH) return {whole};
    std::vector<std::string> lines = wrappedLines(name + " exists.", QUESTION_WIDTH);
    // One line fewer than the box holds, which leaves room for the question; askYesNo then has
    // nothing to cut.
    if (lines.size() > MOST_LINES - 1) lines.erase(lines.begin(), lines.end() - (MOST_LINES - 1));
    lines.push_back("Replace it? (Y/N)");
    return lines;
}

bool mayReplace(platform::Machine& m, const std::string& dosName, bool known) {
    if (known || !platform::nameTaken(dosName)) return true;
    bool yes = false;
    {
        // The inner block ends its life before the copy below; otherwise the page shown would
        // still hold the box.
        const SavedScreen covered(m);
        yes = askYesNo(m, replaceQuestion(dosName));
    }
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    return yes;
}

}  // namespace dialogs
