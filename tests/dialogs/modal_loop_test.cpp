// The loop every dialog waits in: a pass draws, idles once and hands the dialog at most one
// input; pasted text reaches a dialog that takes text, and only while it reads.
#include "dialogs/modal_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/headless_fixture.h"
#include "watched_machine.h"

namespace {

using dialogs::answerKeys;
using dialogs::ModalStep;
using dialogs::runModal;
using platform::Key;

// What a dialog was handed, a key a character: its own for a typed one, "+" for one of a paste,
// "|" for the end of a paste.
std::string shown(const Key& key) {
    if (key.endsPaste()) return "|";
    if (key.pasted) return "+" + std::string(1, static_cast<char>(key.ch));
    return std::string(1, static_cast<char>(key.ch));
}

TEST(ModalLoop, EachPassDrawsIdlesOnceAndHandsTheDialogAtMostOneKey) {
    dialog_tests::WatchedMachine m("a<Wait:30>bc");
    std::string log;
    m.onIdle = [&log](size_t) { log += 'i'; };
    runModal(m, {.draw = [&log] { log += 'd'; }, .answer = answerKeys([&log](const Key& key) {
                                                     log += shown(key);
                                                     return key.isChar('b') ? ModalStep::DONE
                                                                            : ModalStep::GO_ON;
                                                 })});
    EXPECT_THAT(log, testing::MatchesRegex("dia(di)+dib"))
        << "quiet passes hand nothing, and the dialog ends on the key it says so for";
    EXPECT_EQ(m.pollKey().ch, 0) << "nothing read past the key that ended it";
    m.idle();
    EXPECT_EQ(m.pollKey().ch, 'c');
}

TEST(ModalLoop, PastedTextReachesOnlyADialogThatTakesTextAndOnlyWhileItReads) {
    const struct {
        bool takesText;
        const char* handed;
    } cases[] = {
        {false, "x"},
        {true, "+a+b|x"},
    };
    for (const auto& c : cases) {
        auto m = testing_support::machineWithKeys("<PasteStart>ab<PasteEnd>x");
        std::string handed;
        bool textTakenWhileAnswering = false;
        runModal(m, {.answer = answerKeys([&](const Key& key) {
                         handed += shown(key);
                         textTakenWhileAnswering |= m.takesText();
                         return key.isChar('x') ? ModalStep::DONE : ModalStep::GO_ON;
                     }),
                     .takesText = c.takesText});
        EXPECT_EQ(handed, c.handed) << "takes text: " << c.takesText;
        EXPECT_FALSE(textTakenWhileAnswering)
            << "a dialog the answer opens (a picker, a box) takes no paste";
    }
}

TEST(ModalLoop, APastedAnswerDoesNotAnswerAWaitingBox) {
    auto m = testing_support::machineWithKeys("<PasteStart>y<Enter><PasteEnd>n");
    EXPECT_EQ(dialogs::waitForKey(m).ch, 'n');
}

}  // namespace
