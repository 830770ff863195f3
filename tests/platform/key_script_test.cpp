/*
 * Feeds key scripts to parseKeyScript and checks the steps, or the error text, that come back.
 * Single-key scripts run as a table through one parameterised test; sequences, waits, pastes and
 * mouse gestures have tests of their own. Mouse scripts go through mouseSteps, which turns each
 * step into a short text, so a whole gesture compares as a list of strings. A script that can be
 * read leaves the error empty, and for misplaced paste marks the exact message is checked too.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mouse_description.h"

namespace {

using platform::Key;
using platform::parseKeyScript;

// One script that must give exactly one key. A key is either a character code in ch with scan 0,
// or a scan code with ch 0: "<Tab>" is 9 and 0, "<Up>" is 0 and 72.
struct KeyCase {
    const char* text;
    uint8_t ch;
    uint8_t scan;
    bool shift;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in KeyCase's own
// namespace. Without it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, ParseToTheEditorsCodes) {
    const KeyCase& c = GetParam();
    const auto script = parseKeyScript(c.text);
    ASSERT_EQ(script.error, "") << c.text;
    // Has to be an ASSERT: with no steps, steps[0] below would read past the end of the list.
    ASSERT_EQ(script.steps.size(), 1u) << c.text;
    const Key& key = script.steps[0].key;
    EXPECT_EQ(key.ch, c.ch) << c.text;
    EXPECT_EQ(key.scan, c.scan) << c.text;
    EXPECT_EQ(key.shift, c.shift) << c.text;
}

// Ctrl gives a letter's place in the alphabet (C is 3, Z is 26) and Alt its scan code, with
// capital and small letters both accepted. Alt changes the code of an arrow (Up goes from 72 to
// 152), while Shift keeps it and only sets the flag. A character outside ASCII arrives as UTF-8
// and leaves as its code page 437 byte, so é is 130.
INSTANTIATE_TEST_SUITE_P(
    All, KeyNames,
    ::testing::Values(KeyCase{"<Enter>", 13, 0, false}, KeyCase{"<Esc>", 27, 0, false},
                      KeyCase{"<Tab>", 9, 0, false}, KeyCase{"<Backspace>", 8, 0, false},
                      KeyCase{"<Space>", 32, 0, false}, KeyCase{"<lt>", '<', 0, false},
                      KeyCase{"<Up>", 0, 72, false}, KeyCase{"<Down>", 0, 80, false},
                      KeyCase{"<Left>", 0, 75, false}, KeyCase{"<Right>", 0, 77, false},
                      KeyCase{"<Home>", 0, 71, false}, KeyCase{"<End>", 0, 79, false},
                      KeyCase{"<PgUp>", 0, 73, false}, KeyCase{"<PgDn>", 0, 81, false},
                      KeyCase{"<Ins>", 0, 82, false}, KeyCase{"<Del>", 0, 83, false},
                      KeyCase{"<F1>", 0, 59, false}, KeyCase{"<F10>", 0, 68, false},
                      KeyCase{"<Alt+Up>", 0, 152, false}, KeyCase{"<Alt+Down>", 0, 160, false},
                      KeyCase{"<Alt+Left>", 0, 155, false}, KeyCase{"<Alt+Right>", 0, 157, false},
                      KeyCase{"<Alt+T>", 0, 20, false}, KeyCase{"<Alt+c>", 0, 46, false},
                      KeyCase{"<Alt+X>", 0, 45, false}, KeyCase{"<Ctrl+C>", 3, 0, false},
                      KeyCase{"<Ctrl+a>", 1, 0, false}, KeyCase{"<Ctrl+Z>", 26, 0, false},
                      KeyCase{"<Shift+Right>", 0, 77, true}, KeyCase{"<Shift+Up>", 0, 72, true},
                      KeyCase{"<Byte:130>", 130, 0, false}, KeyCase{"<Scan:59>", 0, 59, false},
                      KeyCase{"é", 130, 0, false}, KeyCase{"☻", 2, 0, false},
                      KeyCase{"█", 219, 0, false}, KeyCase{"\t", 9, 0, false}));

// Line breaks only lay out the script. The "\r" in the expected text is code 13 from <Enter>, not
// the "\r\n" before the c.
TEST(KeyScript, TypesCharactersInOrderAndIgnoresLineBreaks) {
    const auto script = parseKeyScript("ab\n<Enter>\r\nc");
    ASSERT_EQ(script.error, "");
    std::string typed;
    for (const auto& step : script.steps) typed += static_cast<char>(step.key.ch);
    EXPECT_EQ(typed, "ab\rc");
}

TEST(KeyScript, WaitIsAStepOfItsOwn) {
    const auto script = parseKeyScript("<Wait:250>x");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_TRUE(script.steps[0].isWait());
    EXPECT_EQ(script.steps[0].waitMs, 250);
    EXPECT_EQ(script.steps[1].key.ch, 'x');
}

TEST(KeyScript, ReportsWhatItCannotRead) {
    // Byte 0 and 256 lie just outside the nonzero byte values, and Alt+1 fails although Alt with a
    // letter works. Just the presence of an error is checked here, not its wording.
    for (const char* bad : {"<Enter", "<Nope>", "<F11>", "<Byte:0>", "<Byte:256>", "<Alt+1>",
                            "<Wait:x>", "\xE2\x82\xAC" /* euro sign: not in code page 437 */}) {
        EXPECT_NE(parseKeyScript(bad).error, "") << bad;
    }
}

}  // namespace

namespace {

// <PasteStart> makes no step, it only marks the keys after it; <PasteEnd> makes one with code 0.
// The script thus gives six steps: a, then b, Enter, c and the end as pasted, then d.
TEST(KeyScript, KeysBetweenPasteStartAndPasteEndArePastedAndTheEndIsAKey) {
    const auto script = parseKeyScript("a<PasteStart>b<Enter>\nc<PasteEnd>d");
    ASSERT_EQ(script.error, "");
    std::string typed;
    std::string pasted;
    for (const auto& step : script.steps) {
        typed += static_cast<char>(step.key.ch);
        pasted += step.key.pasted ? 'p' : '-';
    }
    // The length is needed: built from the literal alone, the string would stop at the "\0" and
    // lose the d.
    EXPECT_EQ(typed, std::string("ab\rc\0d", 6)) << "the paste's end is a key without a code";
    EXPECT_EQ(pasted, "-pppp-");
    EXPECT_TRUE(script.steps[4].key.endsPaste());
}

// The byte in a message counts from 0 and points at the "<" of the name at fault. In the last
// script the first <PasteStart> fills bytes 0 to 11 and the a is byte 12, so the second one is at
// 13.
TEST(KeyScript, APasteMustBeOpenedAndClosedOnce) {
    const std::pair<const char*, const char*> bad[] = {
        {"<PasteStart>abc", "<PasteStart> at byte 0 has no <PasteEnd>"},
        {"ab<PasteEnd>", "<PasteEnd> at byte 2 without <PasteStart>"},
        {"<PasteStart>a<PasteStart>b<PasteEnd>", "<PasteStart> at byte 13 inside a paste"},
    };
    for (const auto& [text, error] : bad) EXPECT_EQ(parseKeyScript(text).error, error) << text;
}

}  // namespace

namespace {

using mouse_description::describeMouse;

std::vector<std::string> mouseSteps(const char* text) {
    const auto script = parseKeyScript(text);
    // An ASSERT can't be used in a function that returns a value, so after a parse error the loop
    // still runs.
    EXPECT_EQ(script.error, "") << text;
    std::vector<std::string> steps;
    for (const auto& step : script.steps)
        steps.push_back(step.key.isMouse() ? describeMouse(step.key.mouse)
                                           : "key " + std::to_string(step.key.ch));
    return steps;
}

// Positions are column, then row. A drag presses at its first point, gives one drag event for each
// further point and releases at the last. Modifiers are on each event of the gesture, and their
// order in the text is describeMouse's, not the script's.
TEST(KeyScript, MouseNamesAreTheEventsOfTheirGesture) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"<Click:10,5>", {"press left 10,5", "release left 10,5"}},
        {"<RightClick:80,25>", {"press right 80,25", "release right 80,25"}},
        {"<DoubleClick:3,4>",
         {"press left 3,4", "release left 3,4", "press left 3,4+double", "release left 3,4"}},
        {"<Drag:1,1,5,3>", {"press left 1,1", "drag left 5,3", "release left 5,3"}},
        {"<Drag:1,1,5,3,9,9>",
         {"press left 1,1", "drag left 5,3", "drag left 9,9", "release left 9,9"}},
        {"<RightDrag:2,2,3,2>", {"press right 2,2", "drag right 3,2", "release right 3,2"}},
        {"<Shift+Drag:1,1,2,2>",
         {"press left 1,1+shift", "drag left 2,2+shift", "release left 2,2+shift"}},
        {"<Ctrl+Alt+Click:1,2>", {"press left 1,2+ctrl+alt", "release left 1,2+ctrl+alt"}},
        // The wheel turns where the mouse last was: at first the top-left cell.
        {"<Wheel:Up><Click:7,8><Wheel:Down>",
         {"wheel up 1,1", "press left 7,8", "release left 7,8", "wheel down 7,8"}},
        {"a<Click:1,1>b", {"key 97", "press left 1,1", "release left 1,1", "key 98"}},
    };
    for (const auto& [text, steps] : cases) EXPECT_EQ(mouseSteps(text), steps) << text;
}

// Covers wrong counts of numbers, a column of 0, an unpaired coordinate, a drag with a single
// point, and a mouse name inside a paste.
TEST(KeyScript, ReportsAMouseNameItCannotRead) {
    for (const char* bad : {"<Click:1>", "<Click:1,2,3,4>", "<Click:0,5>", "<Click:a,b>",
                            "<Click:>", "<Drag:1,1>", "<Drag:1,1,2>", "<Wheel:Left>", "<Wheel:>",
                            "<PasteStart><Click:1,1><PasteEnd>", "<Shift+Tap:1,1>"}) {
        EXPECT_NE(parseKeyScript(bad).error, "") << bad;
    }
}

}  // namespace
