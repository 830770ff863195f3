/*
 * Runs dialogs by polling: each pass of runModal draws, idles and hands at most one input to the
 * dialog's answer function. The input is a key or a mouse event, and readInput returns nothing for
 * a pass without one. answerKeys and answerKeysAndMouse wrap functions written for keys so that
 * they take either kind, and the two waiting functions are dialogs with no picture of their own.
 */
#include "dialogs/modal_loop.h"

#include <optional>
#include <utility>

namespace dialogs {

namespace {

// The pass's input, when one came: a key (the end of a paste included) or a mouse event of
// the dialog's own gestures, from the machine.
std::optional<ModalInput> readInput(platform::Machine& m, bool takesText,
                                    platform::OwnGestures& gestures) {
    std::optional<platform::TextInput> text;
    // The TextInput lives until this function returns, so it is gone before the answer runs and
    // may open another dialog.
    if (takesText) text.emplace(m);
    const platform::Key key = m.pollKey();
    if (key.isMouse()) {
        if (!gestures.takes(key.mouse)) return std::nullopt;
        return ModalInput{key.mouse};
    }
    // The end of a paste is let through even when the key is otherwise none.
    if (key.none() && !key.endsPaste()) return std::nullopt;
    return ModalInput{key};
}

}  // namespace

void runModal(platform::Machine& m, const ModalDialog& dialog) {
    // Kept across passes, as a drag or release comes in a later pass than its press.
    platform::OwnGestures gestures(dialog.continuesPress);
    for (;;) {
        if (dialog.draw) dialog.draw();
        m.idle();
        const std::optional<ModalInput> input = readInput(m, dialog.takesText, gestures);
        // What the answer changes is seen at the next draw; after DONE there is none.
        if (input && dialog.answer(*input) == ModalStep::DONE) return;
    }
}

std::function<ModalStep(const ModalInput&)> answerKeys(
    std::function<ModalStep(const platform::Key&)> answer) {
    return [answer = std::move(answer)](const ModalInput& input) {
        const platform::Key* key = std::get_if<platform::Key>(&input);
        return key ? answer(*key) : ModalStep::GO_ON;
    };
}

std::function<ModalStep(const ModalInput&)> answerKeysAndMouse(
    std::function<ModalStep(const platform::Key&)> keys,
    std::function<std::optional<platform::Key>(const platform::Mouse&)> mouse) {
    return [keys = std::move(keys), mouse = std::move(mouse)](const ModalInput& input) {
        if (const platform::Key* key = std::get_if<platform::Key>(&input)) return keys(*key);
        const std::optional<platform::Key> meant = mouse(std::get<platform::Mouse>(input));
        return meant ? keys(*meant) : ModalStep::GO_ON;
    };
}

platform::Key waitForKey(platform::Machine& m) {
    platform::Key key;
    runModal(m, {.answer = answerKeys([&key](const platform::Key& typed) {
                     key = typed;
                     return ModalStep::DONE;
                 })});
    return key;
}

void waitForAnyKey(platform::Machine& m) {
    const auto done = [](const platform::Key&) { return ModalStep::DONE; };
    const auto click = [](const platform::Mouse& mouse) -> std::optional<platform::Key> {
        if (mouse.action != platform::MouseAction::PRESS) return std::nullopt;
        return platform::mouseKey(mouse);
    };
    runModal(m, {.answer = answerKeysAndMouse(done, click)});
}

}  // namespace dialogs
