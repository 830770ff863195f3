// The one loop every dialog waits in: it draws, idles once, reads one input and hands it to the
// dialog, pass after pass, until the dialog says it is done. The display, the recovery copy
// (the machine's idle work), pasted text and every kind of input reach each dialog through it.
#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "platform/machine.h"

namespace dialogs {

// One input of the user, as a dialog is handed it: a key, or a mouse event of a gesture the
// dialog began itself (platform::OwnGestures: not the release of the click that opened it). A
// dialog that answers keys alone (answerKeys) is never handed the mouse.
using ModalInput = std::variant<platform::Key, platform::Mouse>;

// What a dialog says to an input.
enum class ModalStep { GO_ON, DONE };

struct ModalDialog {
    // Every pass, before the machine idles: the picture the user sees while the dialog waits.
    // Empty for a dialog drawn once before it runs.
    std::function<void()> draw = {};
    // Every input, in the order they come; a pass without one hands nothing. The end of a
    // paste counts as an input (platform::PASTE_END), and reaches only a dialog that takes text.
    std::function<ModalStep(const ModalInput&)> answer = {};
    // Pasted text is typed into this dialog: a platform::TextInput is held while it reads its
    // input, so that the dialogs its answer opens take none.
    bool takesText = false;
    // A mouse press whose drags and release the dialog takes over, as its own (the press that
    // opened it, when its drag goes on in the dialog); 0 for none.
    unsigned continuesPress = 0;
};

// Passes until the dialog's answer says DONE. The program's end (platform::ProgramEnd) leaves
// it from within the pass, as it leaves any loop.
void runModal(platform::Machine& m, const ModalDialog& dialog);

// The answer of a dialog that takes keys alone: any other input leaves it as it is.
std::function<ModalStep(const ModalInput&)> answerKeys(
    std::function<ModalStep(const platform::Key&)> answer);

// The answer of a dialog that takes the mouse too. A mouse event goes to `mouse`, which does what
// it does to the dialog and gives the key it stands for, if any (a double click's Enter, the key
// of a legend clicked), which `keys` then answers as if it had been typed.
std::function<ModalStep(const ModalInput&)> answerKeysAndMouse(
    std::function<ModalStep(const platform::Key&)> keys,
    std::function<std::optional<platform::Key>(const platform::Mouse&)> mouse);

// Waits for the next key with the screen as it stands and returns it.
platform::Key waitForKey(platform::Machine& m);
// The same for a box that says "Press any key": a click is such a key too.
void waitForAnyKey(platform::Machine& m);

}  // namespace dialogs
