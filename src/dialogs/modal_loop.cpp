#include "dialogs/modal_loop.h"

#include <optional>
#include <utility>

namespace dialogs {

namespace {

// The pass's input, when one came: a key (the end of a paste included) from the machine.
std::optional<ModalInput> readInput(platform::Machine& m, bool takesText) {
    std::optional<platform::TextInput> text;
    if (takesText) text.emplace(m);
    const platform::Key key = m.pollKey();
    if (key.none() && !key.endsPaste()) return std::nullopt;
    return ModalInput{key};
}

}  // namespace

void runModal(platform::Machine& m, const ModalDialog& dialog) {
    for (;;) {
        if (dialog.draw) dialog.draw();
        m.idle();
        const std::optional<ModalInput> input = readInput(m, dialog.takesText);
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

platform::Key waitForKey(platform::Machine& m) {
    platform::Key key;
    runModal(m, {.answer = answerKeys([&key](const platform::Key& typed) {
                     key = typed;
                     return ModalStep::DONE;
                 })});
    return key;
}

}  // namespace dialogs
