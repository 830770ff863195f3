/*
 * Lets nested dialogs share one save page, each object holding the page's former content.
 */
#include "dialogs/saved_screen.h"

namespace dialogs {

SavedScreen::SavedScreen(platform::Machine& m)
    : m_(m), outerSavePage_(m.page(platform::SAVE_PAGE)) {
    m_.copyPage(platform::WORK_PAGE, platform::SAVE_PAGE);
}

SavedScreen::~SavedScreen() {
    m_.copyPage(platform::SAVE_PAGE, platform::WORK_PAGE);
    // Last, because the copy above reads this page.
    m_.page(platform::SAVE_PAGE) = outerSavePage_;
}

}  // namespace dialogs
