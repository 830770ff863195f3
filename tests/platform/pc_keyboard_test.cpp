// The PC keyboard table on its own: every code of the shared expectations, including those that
// neither backend can send (F11 and Alt+Enter, which the window keeps for itself), and the order
// in which the BIOS looks at the modifiers.
#include "platform/pc_keyboard.h"

#include <gtest/gtest.h>

#include "pc_key_expectations.h"

namespace {

using keyboard_expectations::Press;
using platform::Key;
using platform::keyTyping;
using platform::Modifiers;
using platform::PcKey;
using platform::pcKeyPress;

class PcKeyboardTable : public testing::TestWithParam<Press> {};

TEST_P(PcKeyboardTable, GivesThePcsCode) {
    const Press& press = GetParam();
    const Key key = pcKeyPress(press.key, press.held);
    EXPECT_EQ(key.ch, press.expected.ch);
    EXPECT_EQ(key.scan, press.expected.scan);
    EXPECT_EQ(key.shift, press.held.shift && !key.none());
}

INSTANTIATE_TEST_SUITE_P(EveryPress, PcKeyboardTable,
                         testing::ValuesIn(keyboard_expectations::pressesSentBy([](const Press&) {
                             return true;
                         })),
                         keyboard_expectations::pressName);

struct Combination {
    const char* name;
    PcKey key;
    Modifiers held;
    Key expected;
};

void PrintTo(const Combination& c, std::ostream* out) {
    *out << c.name;
}

class PcKeyboardModifiers : public testing::TestWithParam<Combination> {};

TEST_P(PcKeyboardModifiers, AltBeforeCtrlBeforeShiftAndTheShiftFlagAsHeld) {
    const Combination& c = GetParam();
    const Key key = pcKeyPress(c.key, c.held);
    EXPECT_EQ(key.ch, c.expected.ch);
    EXPECT_EQ(key.scan, c.expected.scan);
    EXPECT_EQ(key.shift, c.expected.shift);
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, PcKeyboardModifiers,
    testing::Values(Combination{"CtrlShiftF1", PcKey::F1, {true, true, false}, {0, 94, true}},
                    Combination{"AltShiftUp", PcKey::UP, {true, false, true}, {0, 152, true}},
                    Combination{"CtrlAltDel", PcKey::DEL, {false, true, true}, {0, 163, false}},
                    Combination{"CtrlShiftA", PcKey::A, {true, true, false}, {1, 0, true}},
                    Combination{"ShiftUp", PcKey::UP, {true, false, false}, {0, 72, true}},
                    // Nothing reported: no Shift flag on no key either.
                    Combination{"CtrlShift1", PcKey::DIGIT_1, {true, true, false}, {0, 0, false}}),
    [](const testing::TestParamInfo<Combination>& info) { return std::string(info.param.name); });

TEST(PcKeyboard, KnowsTheKeyOfEachUnshiftedCharacter) {
    const std::pair<char, PcKey> typed[] = {
        {'a', PcKey::A},       {'Z', PcKey::Z},     {'0', PcKey::DIGIT_0},
        {'9', PcKey::DIGIT_9}, {'-', PcKey::MINUS}, {'[', PcKey::LEFT_BRACKET},
        {'/', PcKey::SLASH},   {' ', PcKey::SPACE}, {'`', PcKey::GRAVE},
    };
    for (const auto& [ch, key] : typed) {
        SCOPED_TRACE(std::string(1, ch));
        ASSERT_TRUE(keyTyping(ch).has_value());
        EXPECT_EQ(static_cast<int>(*keyTyping(ch)), static_cast<int>(key));
    }
    // Shifted characters are the layout's business, and control codes are no key's text.
    for (const char ch : {'!', '_', '{', '\t', '\r', '\x7f'})
        EXPECT_FALSE(keyTyping(ch).has_value()) << static_cast<int>(ch);
}

}  // namespace
