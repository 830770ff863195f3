#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../mouse_description.h"
#include "../pc_key_expectations.h"

namespace {

using mouse_description::describeMouse;
using platform::BufferSource;
using platform::Decoded;
using platform::decodeKey;
using platform::DecoderState;
using platform::DecodeStatus;
using platform::Key;
using platform::Modifiers;

// "c13" for a character, "s72" for an extended key, "+shift" when Shift was held, "+pasted"
// for a key of a paste; "paste end" for its end; a mouse event as describeMouse says.
std::string describe(const Key& key) {
    if (key.isMouse()) return describeMouse(key.mouse);
    if (key.endsPaste()) return "paste end";
    std::string text =
        key.extended() ? "s" + std::to_string(key.scan) : "c" + std::to_string(key.ch);
    if (key.shift) text += "+shift";
    return key.pasted ? text + "+pasted" : text;
}

// Every key in the bytes, as the terminal backend takes them: a sequence cut short at the
// end is decoded again once its wait is over (inside a paste it waits on, and so ends the list).
std::vector<std::string> decodeAll(std::string_view bytes) {
    std::vector<std::string> keys;
    BufferSource source(bytes);
    DecoderState state;
    while (source.used() < bytes.size()) {
        Decoded decoded = decodeKey(source, true, state);
        if (decoded.status == DecodeStatus::INCOMPLETE) decoded = decodeKey(source, false, state);
        if (decoded.status == DecodeStatus::INCOMPLETE) break;
        if (decoded.status == DecodeStatus::KEY) keys.push_back(describe(decoded.key));
    }
    return keys;
}

// The keys of pasted text, each "c<code>+pasted", and the paste's end.
std::vector<std::string> pasted(std::string_view codes) {
    std::vector<std::string> keys;
    for (const char code : codes)
        keys.push_back("c" + std::to_string(static_cast<uint8_t>(code)) + "+pasted");
    keys.push_back("paste end");
    return keys;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Row {
    const char* what;
    std::string bytes;
    std::vector<std::string> keys;
};

const std::vector<Row> ROWS = {
    // Characters and control codes.
    {"letters", "aZ", {"c97", "c90"}},
    {"CR is Enter", "\r", {"c13"}},
    {"LF is Enter", "\n", {"c13"}},
    {"DEL is Backspace", "\x7f", {"c8"}},
    {"BS is Backspace", "\b", {"c8"}},
    {"Tab", "\t", {"c9"}},
    {"Ctrl+A, Ctrl+C, Ctrl+Y, Ctrl+Z", "\x01\x03\x19\x1a", {"c1", "c3", "c25", "c26"}},
    {"Ctrl+Space is no key", std::string("\0a", 2), {"c97"}},
    // Esc and Alt.
    {"lone Esc", "\x1b", {"c27"}},
    {"Esc twice", "\x1b\x1b", {"c27", "c27"}},
    {"Alt+T", "\x1bt", {"s20"}},
    {"Alt+C (Shift held)",
     "\x1b"
     "C",
     {"s46"}},
    {"Alt+X", "\x1bx", {"s45"}},
    {"Alt+O alone", "\x1bO", {"s24"}},
    {"Esc then a digit",
     "\x1b"
     "1",
     {"c27", "c49"}},
    {"Esc then Enter", "\x1b\r", {"c27", "c13"}},
    // Arrows, plain and in application mode.
    {"arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {"s72", "s80", "s75", "s77"}},
    {"application arrows", "\x1bOA\x1bOB\x1bOD\x1bOC", {"s72", "s80", "s75", "s77"}},
    // Shift+arrows.
    {"xterm Shift+Up", "\x1b[1;2A", {"s72+shift"}},
    {"xterm Shift+Left", "\x1b[1;2D", {"s75+shift"}},
    {"xterm Shift+Down, Shift+Right", "\x1b[1;2B\x1b[1;2C", {"s80+shift", "s77+shift"}},
    {"rxvt Shift+arrows",
     "\x1b[a\x1b[b\x1b[c\x1b[d",
     {"s72+shift", "s80+shift", "s77+shift", "s75+shift"}},
    // Alt+arrows in the xterm modifier form and as an Esc prefix.
    {"xterm Alt+arrows", "\x1b[1;3A\x1b[1;3B\x1b[1;3D\x1b[1;3C", {"s152", "s160", "s155", "s157"}},
    {"xterm Meta+Right", "\x1b[1;9C", {"s157"}},
    {"xterm Alt+Shift+Up", "\x1b[1;4A", {"s152+shift"}},
    {"Esc-prefixed arrows", "\x1b\x1b[A\x1b\x1b[B", {"s152", "s160"}},
    {"Esc-prefixed application arrows", "\x1b\x1bOD\x1b\x1bOC", {"s155", "s157"}},
    // Ctrl+arrows and the other keys with Ctrl.
    {"xterm Ctrl+arrows", "\x1b[1;5A\x1b[1;5B\x1b[1;5D\x1b[1;5C", {"s141", "s145", "s115", "s116"}},
    {"rxvt Ctrl+arrows", "\x1bOa\x1bOb\x1bOd\x1bOc", {"s141", "s145", "s115", "s116"}},
    {"rxvt Ctrl+Home, Ctrl+Shift+Del", "\x1b[7^\x1b[3@", {"s119", "s147+shift"}},
    // Function keys in their common forms.
    {"F1..F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {"s59", "s60", "s61", "s62"}},
    {"F1..F5 VT220",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
     {"s59", "s60", "s61", "s62", "s63"}},
    {"F6..F10 VT220",
     "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {"s64", "s65", "s66", "s67", "s68"}},
    {"F1..F5 Linux console",
     "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {"s59", "s60", "s61", "s62", "s63"}},
    {"F11, F12", "\x1b[23~\x1b[24~", {"s133", "s134"}},
    {"xterm Shift+F1", "\x1b[1;2P", {"s84+shift"}},
    {"xterm Shift+F10", "\x1b[21;2~", {"s93+shift"}},
    {"rxvt and Linux Shift+F3, Shift+F10", "\x1b[25~\x1b[34~", {"s86+shift", "s93+shift"}},
    {"rxvt Shift+F5, Ctrl+F5", "\x1b[15$\x1b[15^", {"s88+shift", "s98"}},
    {"Alt+F5 as an Esc prefix", "\x1b\x1b[15~", {"s108"}},
    {"Alt+F1 on the Linux console", "\x1b\x1b[[A", {"s104"}},
    {"Shift+Tab", "\x1b[Z", {"s15+shift"}},
    // The editing keys.
    {"Home", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {"s71", "s71", "s71", "s71"}},
    {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {"s79", "s79", "s79", "s79"}},
    {"Ins, Del, PgUp, PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {"s82", "s83", "s73", "s81"}},
    {"Shift+PgUp xterm and rxvt", "\x1b[5;2~\x1b[5$", {"s73+shift", "s73+shift"}},
    {"keypad Enter", "\x1bOM", {"c13"}},
    {"Alt+O then a key", "\x1bOx", {"s24", "c120"}},
    // What is not a key is skipped, and what follows it still counts.
    {"focus report", "\x1b[Ix", {"c120"}},
    {"unknown tilde code", "\x1b[99~", {}},
    {"device attributes", "\x1b[?1;2c", {}},
    {"sequence broken by a control code", "\x1b[1\r", {"c13"}},
    {"keys back to back", "\x1b[1;3Ca\x1b[A", {"s157", "c97", "s72"}},
    // Mouse reports, SGR: button code, column and row in decimal, M for a press or a move with
    // the button held, m for a release.
    {"SGR press, drag, release",
     "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m",
     {"press left 10,5", "drag left 11,5", "release left 11,5"}},
    {"SGR right and middle buttons",
     "\x1b[<2;1;1M\x1b[<1;80;25M\x1b[<34;2;1M",
     {"press right 1,1", "press middle 80,25", "drag right 2,1"}},
    {"SGR wheel", "\x1b[<64;3;4M\x1b[<65;3;4M", {"wheel up 3,4", "wheel down 3,4"}},
    {"SGR modifiers",
     "\x1b[<4;1;1M\x1b[<8;1;1M\x1b[<16;1;1M\x1b[<28;1;1M\x1b[<68;1;1M",
     {"press left 1,1+shift", "press left 1,1+alt", "press left 1,1+ctrl",
      "press left 1,1+shift+ctrl+alt", "wheel up 1,1+shift"}},
    {"SGR past column 223", "\x1b[<0;300;250M", {"press left 300,250"}},
    {"SGR events the editor takes nothing from",
     "\x1b[<66;3;4M\x1b[<35;5;5M\x1b[<64;3;4m\x1b[<128;1;1Mx",
     {"c120"}},  // sideways wheel, a move with no button, the wheel's release, button 8
    {"SGR with a field missing", "\x1b[<0;10Mx", {"c120"}},
    {"SGR with a field too many, dropped whole", "\x1b[<0;1;2;3Mx", {"c120"}},
    {"SGR with an overlong number, dropped whole", "\x1b[<0;1234567;5Mx", {"c120"}},
    {"SGR broken by a control code", "\x1b[<0;1\r", {"c13"}},
    // The older form of terminals without SGR: three bytes of number + 32, release as code 3.
    {"X10 press and release", "\x1b[M *%\x1b[M#*%", {"press left 10,5", "release left 10,5"}},
    {"X10 release names the button pressed",
     "\x1b[M\"!!\x1b[M#!!",
     {"press right 1,1", "release right 1,1"}},
    {"X10 drag and wheel", "\x1b[M@\"!\x1b[Ma!!", {"drag left 2,1", "wheel down 1,1"}},
    {"X10 at column 223", "\x1b[M \xff\xff", {"press left 223,223"}},
    // UTF-8 becomes code page 437 where it has a code.
    {"e acute", "\xc3\xa9", {"c130"}},
    // A picture character is never taken for the control key of its code ("♥" is not Ctrl+C).
    {"smiley", "\xe2\x98\xbbx", {"c120"}},
    {"heart", "\xe2\x99\xa5", {}},
    {"house", "\xe2\x8c\x82", {"c127"}},
    {"full block", "\xe2\x96\x88", {"c219"}},
    {"no-break space", "\xc2\xa0", {"c255"}},
    {"euro sign has no code",
     "\xe2\x82\xac"
     "a",
     {"c97"}},
    {"stray bytes",
     "\xff\x80"
     "b",
     {"c98"}},
    {"lead byte without its rest",
     "\xc3"
     "A",
     {"c65"}},
    {"character cut short at the end", "\xe2\x98", {}},
    // Cut short at the end, after the Esc wait: Esc, then what was typed.
    {"Esc [ cut short", "\x1b[", {"c27", "c91"}},
    // A bracketed paste is text: keys marked as pasted, and typing goes on after it.
    {"paste", "\x1b[200~q y\x1b[201~q", pasted("q y") + std::vector<std::string>{"c113"}},
    {"line ends in a paste, CR LF as one", "\x1b[200~a\r\nb\nc\rd\x1b[201~", pasted("a\rb\rc\rd")},
    {"tab in a paste", "\x1b[200~\tx\x1b[201~", pasted("\tx")},
    {"UTF-8 in a paste", "\x1b[200~\xc3\xa9\xe2\x96\x88\x1b[201~", pasted("\x82\xdb")},  // é █
    {"key sequences in a paste are text", "\x1b[200~\x1b[A\x1b[201~", pasted("[A")},
    {"control characters in a paste type nothing", "\x1b[200~\x03\x7f\x1b\x1b[201~", pasted("")},
    {"picture characters in a paste are no control keys", "\x1b[200~\xe2\x99\xa5\x1b[201~",
     pasted("")},
    {"empty paste", "\x1b[200~\x1b[201~x", pasted("") + std::vector<std::string>{"c120"}},
    {"paste end without a paste", "\x1b[201~x", {"c120"}},
    {"paste cut short before its end", "\x1b[200~ab\x1b[20", {"c97+pasted", "c98+pasted"}},
};

TEST(KeyDecoder, DecodesEveryRowOfTheTable) {
    for (const Row& row : ROWS) EXPECT_EQ(decodeAll(row.bytes), row.keys) << row.what;
}

TEST(KeyDecoder, ASequenceCutShortWaitsAndGivesEverythingBack) {
    for (const std::string bytes : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b\x1b", "\x1b\x1b[",
                                    "\x1b[[", "\xe2\x98", "\x1b[200", "\x1b[<0;1", "\x1b[M "}) {
        BufferSource source(bytes);
        DecoderState state;
        EXPECT_EQ(decodeKey(source, true, state).status, DecodeStatus::INCOMPLETE) << bytes;
        EXPECT_EQ(source.used(), 0u) << bytes;
        EXPECT_FALSE(state.pasting) << bytes;
    }
}

TEST(KeyDecoder, InsideAPasteACutShortSequenceWaitsPastTheEscWait) {
    // The terminal closes every paste: what looks like the start of its end is held, however
    // long the rest takes, and never becomes Esc and typing.
    for (const std::string bytes : {"\x1b", "\x1b[20", "\x1b[201", "\xe2\x98"}) {
        BufferSource source(bytes);
        DecoderState state;
        state.pasting = true;
        EXPECT_EQ(decodeKey(source, false, state).status, DecodeStatus::INCOMPLETE) << bytes;
        EXPECT_EQ(source.used(), 0u) << bytes;
        EXPECT_TRUE(state.pasting) << bytes;
    }
}

TEST(KeyDecoder, ThePastesBracketsSetTheState) {
    const std::string bytes = "\x1b[200~x\x1b[201~";
    BufferSource source(bytes);
    DecoderState state;
    EXPECT_EQ(decodeKey(source, false, state).status, DecodeStatus::IGNORED);
    EXPECT_TRUE(state.pasting);
    EXPECT_EQ(describe(decodeKey(source, false, state).key), "c120+pasted");
    EXPECT_EQ(describe(decodeKey(source, false, state).key), "paste end");
    EXPECT_FALSE(state.pasting);
    EXPECT_EQ(source.used(), bytes.size());
}

TEST(KeyDecoder, TakesOnlyTheBytesOfOneKey) {
    const std::string bytes = "\x1b[1;2Ax";
    BufferSource source(bytes);
    DecoderState state;
    const Decoded decoded = decodeKey(source, true, state);
    EXPECT_EQ(decoded.status, DecodeStatus::KEY);
    EXPECT_EQ(source.used(), 6u);
    EXPECT_EQ(describe(decoded.key), "s72+shift");
}

TEST(KeyDecoder, AnEmptySourceIsIncompleteEvenAfterTheWait) {
    BufferSource source("");
    DecoderState state;
    EXPECT_EQ(decodeKey(source, false, state).status, DecodeStatus::INCOMPLETE);
}

// A mouse report cut short for longer than the Esc wait (a slow link) is dropped, and so is its
// rest when it comes: typed, "0;5M" would choose no slot but run the M command.
TEST(KeyDecoder, AMouseReportCutShortIsDroppedWithItsRest) {
    const std::pair<std::string, std::string> parts[] = {
        {"\x1b[<0;1", "0;5Mx"}, {"\x1b[<", "0;10;5mx"}, {"\x1b[M ", "!!x"}, {"\x1b[M", " !!x"}};
    for (const auto& [first, rest] : parts) {
        DecoderState state;
        BufferSource start(first);
        EXPECT_EQ(decodeKey(start, false, state).status, DecodeStatus::IGNORED) << first;
        EXPECT_EQ(start.used(), first.size()) << first;
        std::vector<std::string> keys;
        BufferSource later(rest);
        while (later.used() < rest.size()) {
            const Decoded decoded = decodeKey(later, false, state);
            if (decoded.status == DecodeStatus::KEY) keys.push_back(describe(decoded.key));
        }
        EXPECT_EQ(keys, std::vector<std::string>{"c120"}) << first;
    }
}

TEST(KeyDecoder, AnOverlongParameterRunIsDroppedAndTheRestTyped) {
    // Past 16 parameter bytes it is no key: the start is dropped, the rest are characters.
    const std::string bytes = "\x1b[" + std::string(40, '1') + "~z";
    std::vector<std::string> expected(24, "c49");
    expected.insert(expected.end(), {"c126", "c122"});
    EXPECT_EQ(decodeAll(bytes), expected);
}

}  // namespace

namespace {

using keyboard_expectations::Press;
using platform::PcKey;

// What xterm sends for a press. Nothing for a press that it does not send, or sends as the
// bytes of another key (Ctrl+1 as "1", Shift+Enter as Enter, Alt+Tab as Esc and Tab).
std::optional<std::string> xtermBytes(const Press& press) {
    const Modifiers held = press.held;
    const bool modified = held.shift || held.ctrl || held.alt;
    const std::string m = std::to_string(1 + held.shift + 2 * held.alt + 4 * held.ctrl);
    const int index = static_cast<int>(press.key);
    if (press.key >= PcKey::A && press.key <= PcKey::Z) {
        const char letter = static_cast<char>('a' + index - static_cast<int>(PcKey::A));
        if (held.alt) return "\x1b" + std::string(1, letter);
        if (held.ctrl && letter != 'j')  // Ctrl+J is LF, which a terminal sends for Enter
            return std::string(1, static_cast<char>(letter - 'a' + 1));
        return std::nullopt;
    }
    // F1..F4 and the cursor keys end in a letter, the rest in "~" after a number.
    const auto lettered = [&](char final) {
        return modified ? "\x1b[1;" + m + final : std::string("\x1b[") + final;
    };
    const auto numbered = [&](int number) {
        return "\x1b[" + std::to_string(number) + (modified ? ";" + m : "") + "~";
    };
    switch (press.key) {
        case PcKey::F1: return modified ? lettered('P') : "\x1bOP";
        case PcKey::F2: return modified ? lettered('Q') : "\x1bOQ";
        case PcKey::F3: return modified ? lettered('R') : "\x1bOR";
        case PcKey::F4: return modified ? lettered('S') : "\x1bOS";
        case PcKey::F5: return numbered(15);
        case PcKey::F6: return numbered(17);
        case PcKey::F7: return numbered(18);
        case PcKey::F8: return numbered(19);
        case PcKey::F9: return numbered(20);
        case PcKey::F10: return numbered(21);
        case PcKey::F11: return numbered(23);
        case PcKey::F12: return numbered(24);
        case PcKey::UP: return lettered('A');
        case PcKey::DOWN: return lettered('B');
        case PcKey::RIGHT: return lettered('C');
        case PcKey::LEFT: return lettered('D');
        case PcKey::HOME: return lettered('H');
        case PcKey::END: return lettered('F');
        case PcKey::INS: return numbered(2);
        case PcKey::DEL: return numbered(3);
        case PcKey::PGUP: return numbered(5);
        case PcKey::PGDN: return numbered(6);
        default: break;
    }
    // The rest send one control byte, for a few of their presses.
    const auto alone = [&](const char* bytes) -> std::optional<std::string> {
        if (modified) return std::nullopt;
        return std::string(bytes);
    };
    const auto withCtrl = [&](char byte) -> std::optional<std::string> {
        if (held.ctrl && !held.alt && !held.shift) return std::string(1, byte);
        return std::nullopt;
    };
    switch (press.key) {
        case PcKey::ESC:
            if (held.ctrl && !held.alt) return "\x1b";  // Ctrl+Esc is Esc on the PC too
            return alone("\x1b");
        case PcKey::TAB:
            if (held.shift && !held.ctrl && !held.alt) return "\x1b[Z";
            return alone("\t");
        case PcKey::BACKSPACE: return alone("\x7f");
        case PcKey::ENTER: return alone("\r");
        case PcKey::KEYPAD_ENTER: return alone("\x1bOM");
        case PcKey::DIGIT_6: return withCtrl('\x1e');
        case PcKey::MINUS: return withCtrl('\x1f');
        case PcKey::RIGHT_BRACKET: return withCtrl('\x1d');
        case PcKey::BACKSLASH: return withCtrl('\x1c');
        default: return std::nullopt;
    }
}

class TerminalKeyboard : public testing::TestWithParam<Press> {};

TEST_P(TerminalKeyboard, ReportsWhatThePcReports) {
    const Press& press = GetParam();
    std::vector<std::string> expected;
    if (press.expected.ch != 0 || press.expected.scan != 0)
        expected.push_back(
            describe(Key{static_cast<uint8_t>(press.expected.ch),
                         static_cast<uint8_t>(press.expected.scan), press.held.shift}));
    EXPECT_EQ(decodeAll(*xtermBytes(press)), expected);
}

INSTANTIATE_TEST_SUITE_P(PcKeyboard, TerminalKeyboard,
                         testing::ValuesIn(keyboard_expectations::pressesSentBy(
                             [](const Press& press) { return xtermBytes(press).has_value(); })),
                         keyboard_expectations::pressName);

}  // namespace
