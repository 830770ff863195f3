// Pasted text as keys: what a paste types, whichever backend it came through.
#include "platform/pasted_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using platform::Key;
using platform::PasteTyping;

struct PasteCase {
    const char* name;
    std::string utf8;
    std::string typed;  // the codes of the keys, in code page 437
};

void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.name;
}

class PastedText : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedText, TypesItsCharactersMarkedAsPasted) {
    const PasteCase& c = GetParam();
    PasteTyping typing;
    std::string typed;
    for (size_t pos = 0; pos < c.utf8.size();) {
        char32_t ch = 0;
        pos += platform::decodeUtf8(c.utf8, pos, ch);
        if (const std::optional<Key> key = typing.type(ch)) {
            EXPECT_TRUE(key->pasted);
            EXPECT_FALSE(key->extended());
            typed += static_cast<char>(key->ch);
        }
    }
    EXPECT_EQ(typed, c.typed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PastedText,
    testing::Values(PasteCase{"Words", "a quiet day", "a quiet day"},
                    PasteCase{"EveryLineEndIsOneEnter", "a\r\nb\nc\rd\n\ne", "a\rb\rc\rd\r\re"},
                    PasteCase{"TabsStay", "x\ty", "x\ty"},
                    PasteCase{"CodePageCharacters", "\xC3\xA9\xE2\x96\x88\xE2\x8C\x82",
                              "\x82\xDB\x7F"},
                    // No control key from a paste: Ctrl+C, Esc, Backspace, nor a picture
                    // character standing for one ("♥" is code 3).
                    PasteCase{"ControlCharactersTypeNothing", "\x03\x1b\x08\x7f\xE2\x99\xA5", ""},
                    PasteCase{"CharactersOutsideTheCodePageTypeNothing", "\xE2\x82\xAC!", "!"}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

}  // namespace
