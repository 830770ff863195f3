// The screen a dialog covers, kept on the save page for the dialog's lifetime.
#pragma once

#include "platform/machine.h"

namespace dialogs {

// Copies the work page to the save page when made, and the save page back to the work page
// when it goes, by whatever way the dialog ends (a return or the program's end). What the save
// page held before is put back too, so a dialog opened from another dialog that keeps its own
// screen there leaves the outer one's copy intact.
class SavedScreen {
public:
    explicit SavedScreen(platform::Machine& m);
    ~SavedScreen();
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

private:
    platform::Machine& m_;
    platform::Page outerSavePage_;
};

}  // namespace dialogs
