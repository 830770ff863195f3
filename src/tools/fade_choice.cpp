#include "tools/fade_choice.h"

#include <algorithm>
#include <string>

#include "dialogs/box.h"
#include "dialogs/modal_loop.h"
#include "platform/attributes.h"
#include "platform/text_fields.h"
#include "tools/board_edits/fade_fill.h"

namespace tools {

using namespace dialogs;
using namespace platform;
using platform::Key;

namespace {

constexpr uint8_t TEXT = onColour(LIGHT_CYAN, BLUE);
constexpr uint8_t VALUE = onColour(WHITE, BLUE);
constexpr uint8_t SPECKLE_PREVIEW = onColour(LIGHT_BLUE, BLACK);
constexpr int PREVIEW_TOP = 8;
constexpr int PREVIEW_LEFT = 38;

// The sunken boxes of the preview, the pattern's name and the factor, which a click finds too.
constexpr ScreenRect PREVIEW_BOX{7, 37, 18, 48};
constexpr ScreenRect NAME_BOX{16, 13, 18, 34};
constexpr ScreenRect FACTOR_BOX{13, 27, 15, 34};

void drawFrame(platform::Machine& m) {
    drawBox(m, {6, 11, 19, 50}, RAISED);
    for (const ScreenRect& box : {PREVIEW_BOX, NAME_BOX, FACTOR_BOX}) drawBox(m, box, SUNKEN);
    m.setColour(TEXT);
    m.printAt({8, 13}, "[\x18] and [\x19] to select");
    m.printAt({9, 13}, "randomization factor.");
    m.printAt({10, 13}, "[\x1B] and [\x1A] to select");
    m.printAt({11, 13}, "a pattern.");
    m.printAt({14, 13}, "Rand. factor:");
}

void drawChoice(platform::Machine& m, const FadeLibrary& library, const FadeChoice& choice,
                uint8_t currentColour) {
    const bool exists = choice.pattern <= library.fileCount();
    m.setColour(TEXT);
    m.printAt({14, 13}, choice.pattern == SPECKLE ? "Density:     " : "Rand. factor:");
    m.setColour(VALUE);
    m.printAt({14, 30}, " " + rightAligned(choice.factor, 2));
    std::string name =
        exists ? library.patterns[static_cast<size_t>(choice.pattern)].name : library.missingReason;
    name.resize(FADE_NAME_LENGTH, ' ');
    m.printAt({17, 14}, name);
    m.setColour(choice.pattern == SPECKLE ? SPECKLE_PREVIEW : exists ? currentColour : VALUE);
    for (int j = 1; j <= PATTERN_SIZE; ++j)
        m.printAt({PREVIEW_TOP + j - 1, PREVIEW_LEFT},
                  exists ? library.patterns[static_cast<size_t>(choice.pattern)].rows[j - 1]
                         : std::string(PATTERN_SIZE, ' '));
}

// Left and Right step the pattern, Up and Down the factor; then both are kept in range.
void applyArrow(const Key& key, const FadeLibrary& library, FadeChoice& choice) {
    namespace scan = platform::scan;
    // A step may leave the range here, since the clamps below bring it back before the choice is
    // drawn or used.
    if (key.isExtended(scan::LEFT))
        --choice.pattern;
    else if (key.isExtended(scan::RIGHT))
        ++choice.pattern;
    else if (key.isExtended(scan::UP))
        ++choice.factor;
    else if (key.isExtended(scan::DOWN))
        --choice.factor;
    else
        return;
    // The pattern is kept in range first, so that Left on Speckle, which leaves the pattern
    // where it is, cannot cut the density to a file pattern's factor.
    choice.pattern = std::clamp(choice.pattern, 0, library.fileCount());
    // The limit depends on the pattern just reached: going from Speckle at density 40 to pattern 1
    // cuts the factor to 9, and going back keeps 9 as the density.
    choice.factor =
        std::clamp(choice.factor, 0, choice.pattern == SPECKLE ? MAX_DENSITY : MAX_RANDOM_FACTOR);
}

// The mouse: the wheel steps the factor as Up and Down; a click on the left or right half of the
// pattern's name steps the pattern as Left or Right, one on the factor's box the factor as Down
// or Up; a click on the preview chooses, as Enter.
std::optional<Key> keyOfMouse(const Mouse& mouse) {
    namespace scan = platform::scan;
    if (mouse.isWheel())
        return extendedKey(mouse.action == MouseAction::WHEEL_UP ? scan::UP : scan::DOWN);
    if (!mouse.is(MouseAction::PRESS)) return std::nullopt;
    const auto leftHalf = [&](const ScreenRect& box) {
        return 2 * mouse.col < box.left + box.right;
    };
    const auto on = [&](const ScreenRect& box) { return box.contains(mouse.pos()); };
    if (on(NAME_BOX)) return extendedKey(leftHalf(NAME_BOX) ? scan::LEFT : scan::RIGHT);
    if (on(FACTOR_BOX)) return extendedKey(leftHalf(FACTOR_BOX) ? scan::DOWN : scan::UP);
    if (on(PREVIEW_BOX)) return charKey(platform::KEY_ENTER);
    return std::nullopt;
}

}  // namespace

std::optional<FadeChoice> chooseFade(platform::Machine& m, const FadeLibrary& library,
                                     uint8_t currentColour) {
    FadeChoice choice{1, 0};
    std::optional<FadeChoice> chosen;
    drawFrame(m);
    const auto draw = [&] {
        drawChoice(m, library, choice, currentColour);
        m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    };
    const auto answer = [&](const Key& key) {
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' ')) {
            if (choice.pattern > library.fileCount()) return ModalStep::GO_ON;
            chosen = choice;
            return ModalStep::DONE;
        }
        applyArrow(key, library, choice);
        return ModalStep::GO_ON;
    };
    runModal(m, {.draw = draw, .answer = answerKeysAndMouse(answer, keyOfMouse)});
    return chosen;
}

}  // namespace tools
