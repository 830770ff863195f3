/*
 * Checks two pieces used while the terminal is too small for the 80 x 25 screen: the lines that
 * ask for a larger one, and the handling of keys until it is enlarged. Both are tested from tables
 * whose rows pass through one parameterized body each. A sweep over sizes adds the bounds that
 * hold for the request beyond the listed examples. A last test covers the open question being
 * dropped, which no sequence of keys in the table can show.
 */
#include "platform/terminal/small_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/printers.h"

namespace {

using platform::charKey;
using platform::enlargeRequestLines;
using platform::extendedKey;
using platform::Key;
using platform::SmallScreenKeys;
using platform::SmallScreenStep;
using Lines = std::vector<std::string>;

// `lines` is the exact expected text, top row first. `name` becomes part of the test's name, so it
// must be unique in the table and hold only letters, digits and underscores.
struct RequestCase {
    const char* name;
    int cols;
    int rows;
    bool asking;
    Lines lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RequestCase.
void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class EnlargeRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(EnlargeRequest, FitsTheTerminal) {
    const RequestCase& c = GetParam();
    EXPECT_EQ(enlargeRequestLines(c.cols, c.rows, c.asking), c.lines);
}

// At 30 columns the full wording needs two rows: "Please make the terminal at" takes 27, and "
// least" would make it 33. With "Q quits." that fills three rows. Given only two, the hint goes
// and the wording shrinks; "30 x 2)." moves down whole, as it would bring the 23 columns before it
// to 32. While asking, the question keeps its row and the request gets what remains, which is none
// at one row. Only a size wider than the terminal itself is split, as "80 x" and "25" at 4
// columns.
INSTANTIATE_TEST_SUITE_P(
    Sizes, EnlargeRequest,
    testing::Values(
        RequestCase{"OneSizeShort",
                    79,
                    24,
                    false,
                    {"Please make the terminal at least 80 x 25 (it is 79 x 24).", "Q quits."}},
        RequestCase{
            "OneSizeShortAsking",
            79,
            24,
            true,
            {"Please make the terminal at least 80 x 25 (it is 79 x 24).", "Are you sure? (Y/N)"}},
        RequestCase{"Narrow",
                    30,
                    3,
                    false,
                    {"Please make the terminal at", "least 80 x 25 (it is 30 x 3).", "Q quits."}},
        RequestCase{"NarrowAsking",
                    30,
                    3,
                    true,
                    {"Please make the terminal at", "least 80 x 25 (it is 30 x 3).",
                     "Are you sure? (Y/N)"}},
        // Shorter wordings when the rows run out; a size is never broken across lines.
        RequestCase{"TwoRows", 30, 2, false, {"At least 80 x 25 (it is", "30 x 2)."}},
        RequestCase{"TwoRowsAsking", 30, 2, true, {"30 x 2 < 80 x 25", "Are you sure? (Y/N)"}},
        RequestCase{"OneRow", 20, 1, false, {"20 x 1 < 80 x 25"}},
        RequestCase{"OneRowAsking", 20, 1, true, {"Are you sure? (Y/N)"}},
        // At worst the shortest wording, cut to the rows.
        RequestCase{"TooSmallForAnyWording", 8, 1, false, {"8 x 1 <"}},
        RequestCase{
            "WordsLongerThanTheWidthAreCut", 4, 25, true, {"Plea", "se",  "make", "the", "term",
                                                           "inal", "at",  "leas", "t",   "80 x",
                                                           "25",   "(it", "is",   "4 x", "25).",
                                                           "Are",  "you", "sure", "?",   "(Y/N",
                                                           ")"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnlargeRequest, NeverRunsPastTheTerminalAtAnySize) {
    // Widths stop at 79, so each size is too small even at 25 rows.
    for (const bool asking : {false, true})
        for (int cols = 1; cols < 80; ++cols)
            for (int rows = 1; rows <= 25; ++rows) {
                const Lines lines = enlargeRequestLines(cols, rows, asking);
                // Without this check an empty result would pass both bounds below.
                ASSERT_FALSE(lines.empty()) << cols << " x " << rows;
                ASSERT_LE(lines.size(), static_cast<size_t>(rows)) << cols << " x " << rows;
                for (const std::string& line : lines)
                    ASSERT_LE(line.size(), static_cast<size_t>(cols)) << cols << " x " << rows;
            }
}

// Differs from a typed key only in the flag, so a different step can only come from the paste.
Key pasted(uint8_t code) {
    Key key = charKey(code);
    key.pasted = true;
    return key;
}

struct KeysCase {
    const char* name;
    std::vector<Key> keys;
    std::vector<SmallScreenStep> steps;  // one for each key
};

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << c.name;
}

class KeysWhileSmall : public testing::TestWithParam<KeysCase> {};

TEST_P(KeysWhileSmall, DoOnlyWhatTheQuestionAllows) {
    const KeysCase& c = GetParam();
    // One object takes all the keys of a case, since the meaning of a key depends on whether an
    // earlier one opened the question.
    SmallScreenKeys small;
    std::vector<SmallScreenStep> steps;
    for (const Key& key : c.keys) steps.push_back(small.press(key));
    EXPECT_EQ(steps, c.steps);
}

constexpr SmallScreenStep NOTHING = SmallScreenStep::NOTHING;
constexpr SmallScreenStep ASK = SmallScreenStep::ASK;
constexpr SmallScreenStep STOP_ASKING = SmallScreenStep::STOP_ASKING;
constexpr SmallScreenStep QUIT = SmallScreenStep::QUIT;
const Key ESC = charKey(platform::KEY_ESC);

// The same key can give different steps: 'y' is dropped before the question and quits after it,
// while Esc opens the question and, once it is open, answers no.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysWhileSmall,
    testing::Values(
        KeysCase{"CommandsAreDropped",
                 {charKey(platform::KEY_CTRL_C), charKey(' '), charKey(platform::KEY_ENTER),
                  charKey('y'), extendedKey(platform::scan::ALT_T)},
                 {NOTHING, NOTHING, NOTHING, NOTHING, NOTHING}},
        KeysCase{"QAsksAndYQuits", {charKey('Q'), charKey('Y')}, {ASK, QUIT}},
        KeysCase{"LowerCaseQAsks", {charKey('q'), charKey('y')}, {ASK, QUIT}},
        KeysCase{"EscAsks", {ESC, charKey(platform::KEY_ENTER)}, {ASK, QUIT}},
        KeysCase{"SpaceSaysYesAsOnTheBoard", {charKey('q'), charKey(' ')}, {ASK, QUIT}},
        KeysCase{"NSaysNoAndTheNextQAsksAgain",
                 {charKey('q'), charKey('n'), charKey('y'), charKey('q'), ESC},
                 {ASK, STOP_ASKING, NOTHING, ASK, STOP_ASKING}},
        KeysCase{"OtherKeysLeaveTheQuestionOpen",
                 {charKey('q'), charKey('a'), extendedKey(platform::scan::UP), charKey('y')},
                 {ASK, NOTHING, NOTHING, QUIT}},
        KeysCase{"APasteNeitherAsksNorAnswers",
                 {pasted('q'), pasted('y'), charKey('q'), pasted('y'), platform::PASTE_END},
                 {NOTHING, NOTHING, ASK, NOTHING, NOTHING}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeysWhileSmall, AQuestionIsForgottenWhenTheTerminalGrows) {
    SmallScreenKeys small;
    ASSERT_EQ(small.press(charKey('q')), ASK);
    EXPECT_TRUE(small.asking());
    small.forget();
    EXPECT_FALSE(small.asking());
    // Were the question still open, this would be QUIT.
    EXPECT_EQ(small.press(charKey('y')), NOTHING);
}

}  // namespace
