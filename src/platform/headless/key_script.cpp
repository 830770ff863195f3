/*
 * Turns the text of a key script into a flat list of steps, one for each key, mouse event or wait.
 * The text is walked once by byte position: a name in angle brackets is tried as a paste mark,
 * then as a mouse gesture, then as a key, and anything else is decoded one character at a time.
 * Two pieces of state run through the walk, the open paste and the cell the mouse was last left
 * at. An error stops the parse and leaves its message in the script beside the steps read so far.
 */
#include "platform/headless/key_script.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/cp437.h"
#include "platform/headless/mouse_script.h"
#include "platform/pc_keyboard.h"

namespace platform {

namespace {

// Everything after the prefix must be the number: with the prefix "F", "F5" gives 5, while "F",
// "F5x" and a number too large for a long give nothing. A minus sign is accepted, so callers check
// the range themselves.
std::optional<long> numberAfter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Exactly one ASCII letter may follow the prefix: "Alt+x" gives 'x', "Alt+F1" gives nothing. The
// case is kept.
std::optional<char> letterAfter(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const char c = name.back();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return c;
    return std::nullopt;
}

constexpr Modifiers ALONE{};
constexpr Modifiers SHIFT{true, false, false};
constexpr Modifiers CTRL{false, true, false};
constexpr Modifiers ALT{false, false, true};

std::optional<ScriptStep> namedStep(std::string_view name) {
    struct Named {
        std::string_view name;
        PcKey key;
        Modifiers held;
    };
    static constexpr Named NAMED[] = {
        {"Enter", PcKey::ENTER, ALONE},       {"Esc", PcKey::ESC, ALONE},
        {"Tab", PcKey::TAB, ALONE},           {"Backspace", PcKey::BACKSPACE, ALONE},
        {"Space", PcKey::SPACE, ALONE},       {"Up", PcKey::UP, ALONE},
        {"Down", PcKey::DOWN, ALONE},         {"Left", PcKey::LEFT, ALONE},
        {"Right", PcKey::RIGHT, ALONE},       {"Home", PcKey::HOME, ALONE},
        {"End", PcKey::END, ALONE},           {"PgUp", PcKey::PGUP, ALONE},
        {"PgDn", PcKey::PGDN, ALONE},         {"Ins", PcKey::INS, ALONE},
        {"Del", PcKey::DEL, ALONE},           {"Alt+Up", PcKey::UP, ALT},
        {"Alt+Down", PcKey::DOWN, ALT},       {"Alt+Left", PcKey::LEFT, ALT},
        {"Alt+Right", PcKey::RIGHT, ALT},     {"Shift+Up", PcKey::UP, SHIFT},
        {"Shift+Down", PcKey::DOWN, SHIFT},   {"Shift+Left", PcKey::LEFT, SHIFT},
        {"Shift+Right", PcKey::RIGHT, SHIFT},
    };
    // Names match exactly, case included, so "enter" is not found here.
    for (const Named& named : NAMED)
        if (named.name == name) return ScriptStep{pcKeyPress(named.key, named.held)};
    // A "<" in the text opens a name, so the character itself needs a name of its own.
    if (name == "lt") return ScriptStep{charKey('<')};
    // The range is tested before functionKey's result is dereferenced; "F11" falls through and
    // ends as an unknown name.
    if (const auto f = numberAfter(name, "F"); f && *f >= 1 && *f <= 10)
        return ScriptStep{pcKeyPress(*functionKey(static_cast<int>(*f)), ALONE)};
    if (const auto letter = letterAfter(name, "Alt+"))
        return ScriptStep{pcKeyPress(*keyTyping(*letter), ALT)};
    if (const auto letter = letterAfter(name, "Ctrl+"))
        return ScriptStep{pcKeyPress(*keyTyping(*letter), CTRL)};
    // Zero is refused because a Key whose ch is 0 is an extended key or no key at all.
    if (const auto code = numberAfter(name, "Byte:"); code && *code >= 1 && *code <= 255)
        return ScriptStep{charKey(static_cast<uint8_t>(*code))};
    if (const auto code = numberAfter(name, "Scan:"); code && *code >= 1 && *code <= 255)
        return ScriptStep{extendedKey(static_cast<uint8_t>(*code))};
    // "Wait:0" is a valid name too, but its step has neither key nor wait, and parseKeyScript
    // drops it.
    if (const auto ms = numberAfter(name, "Wait:"); ms && *ms >= 0) return ScriptStep{Key{}, *ms};
    return std::nullopt;
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
    KeyScript script;
    std::optional<size_t> pasteStart;  // where the paste in progress began
    Mouse lastMouse;                   // where the wheel turns: the last cell a gesture left
    lastMouse.col = lastMouse.row = 1;
    // Marks the step as pasted while a paste is open, so pasteStart must be set before the steps
    // inside it are added.
    const auto add = [&](ScriptStep step) {
        step.key.pasted = pasteStart.has_value();
        script.steps.push_back(step);
    };
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n' || text[pos] == '\r') {
            ++pos;
            continue;
        }
        if (text[pos] == '<') {
            const size_t close = text.find('>', pos + 1);
            if (close == std::string_view::npos) {
                script.error =
                    "unclosed key name at byte " + std::to_string(pos) + " (type <lt> for a \"<\")";
                return script;
            }
            const std::string_view name = text.substr(pos + 1, close - pos - 1);
            if (name == "PasteStart" || name == "PasteEnd") {
                // Both sides equal means a misplaced mark: a start while a paste is open (true,
                // true) or an end while none is (false, false).
                if (pasteStart.has_value() == (name == "PasteStart")) {
                    script.error = "<" + std::string(name) + "> at byte " + std::to_string(pos) +
                                   (pasteStart ? " inside a paste" : " without <PasteStart>");
                    return script;
                }
                // PASTE_END already carries the pasted flag, so it is pushed without going through
                // add.
                if (name == "PasteEnd") script.steps.push_back(ScriptStep{PASTE_END});
                pasteStart = name == "PasteStart" ? std::optional<size_t>(pos) : std::nullopt;
                pos = close + 1;
                continue;
            }
            // Nothing comes back for a name that is no mouse name, such as "Byte:65", which then
            // goes on to namedStep. A mouse name with bad arguments comes back with its error set.
            if (const auto gesture = mouseGesture(name, lastMouse)) {
                if (!gesture->error.empty() || pasteStart) {
                    script.error =
                        pasteStart ? "<" + std::string(name) + "> inside a paste" : gesture->error;
                    return script;
                }
                for (const Mouse& event : gesture->events) add(ScriptStep{mouseKey(event)});
                pos = close + 1;
                continue;
            }
            const auto step = namedStep(name);
            if (!step) {
                script.error = "unknown key name <" + std::string(name) + ">";
                return script;
            }
            if (!step->key.none() || step->waitMs > 0) add(*step);
            pos = close + 1;
            continue;
        }
        char32_t ch = 0;
        // The count of bytes used moves pos on, so the positions in error messages are byte
        // offsets, not character counts.
        const size_t used = decodeUtf8(text, pos, ch);
        // Control characters (a literal tab, say) are typed as themselves.
        const int code = (ch >= 1 && ch < 32) ? static_cast<int>(ch) : unicodeToCp437(ch);
        if (code <= 0) {
            script.error =
                "character at byte " + std::to_string(pos) + " has no code page 437 code";
            return script;
        }
        add(ScriptStep{charKey(static_cast<uint8_t>(code))});
        pos += used;
    }
    if (pasteStart)
        script.error = "<PasteStart> at byte " + std::to_string(*pasteStart) + " has no <PasteEnd>";
    return script;
}

// Nothing means the file could not be opened; a script that was read but not understood comes back
// with its error set instead.
std::optional<KeyScript> readKeyScript(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseKeyScript(text);
}

}  // namespace platform
