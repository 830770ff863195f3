/*
 * Turns a fraction into whole bar cells, composes frames, text and bar on the work page, then
 * copies that page to the visible one.
 */
#include "world/progress_box.h"

#include <algorithm>
#include <string>

#include "dialogs/box.h"
#include "platform/attributes.h"
#include "platform/rounding.h"

namespace world {

using namespace platform;

namespace {

constexpr int BAR_WIDTH = 40;
constexpr char FILLED = static_cast<char>(178);
constexpr char EMPTY_PART = static_cast<char>(176);

}  // namespace

void ProgressBox::step(double fraction) {
    using namespace dialogs;
    // Clamped so that neither string length below goes negative for a fraction outside 0..1; 0.5
    // gives 20 cells, 0.01 gives 0.4 and so none.
    const int filled = std::clamp(platform::roundHalfEven(BAR_WIDTH * fraction), 0, BAR_WIDTH);
    // filled_ starts at -1, so a first step with 0 cells still draws.
    if (filled == filled_) return;
    filled_ = filled;
    drawBox(m_, {11, 8, 16, 53}, RAISED);
    drawBox(m_, {13, 10, 15, 51}, SUNKEN);
    m_.setColour(onColour(LIGHT_CYAN, BLUE));
    drawCentredText(m_, 12, text_);
    m_.setColour(onColour(DARK_GREY, BLACK));
    // The two runs always total 40 cells, columns 11 to 50, just inside the sunken frame's 10 and
    // 51.
    m_.printAt({14, 11}, std::string(static_cast<size_t>(filled), FILLED) +
                             std::string(static_cast<size_t>(BAR_WIDTH - filled), EMPTY_PART));
    m_.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    m_.showProgress();  // seen now, not once the operation is over
}

}  // namespace world
