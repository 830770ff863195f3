#include "platform/headless/key_script.h"

#include <charconv>
#include <map>
#include <optional>

#include "platform/cp437.h"

namespace platform {

namespace {

std::optional<long> numberAfter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<char> letterAfter(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const char c = name.back();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return c;
    return std::nullopt;
}

std::optional<ScriptStep> namedStep(std::string_view name) {
    static const std::map<std::string_view, Key> NAMED = {
        {"Enter", charKey(KEY_ENTER)},
        {"Esc", charKey(KEY_ESC)},
        {"Tab", charKey(KEY_TAB)},
        {"Backspace", charKey(KEY_BACKSPACE)},
        {"Space", charKey(' ')},
        {"lt", charKey('<')},
        {"Up", extendedKey(scan::UP)},
        {"Down", extendedKey(scan::DOWN)},
        {"Left", extendedKey(scan::LEFT)},
        {"Right", extendedKey(scan::RIGHT)},
        {"Home", extendedKey(scan::HOME)},
        {"End", extendedKey(scan::END)},
        {"PgUp", extendedKey(scan::PGUP)},
        {"PgDn", extendedKey(scan::PGDN)},
        {"Ins", extendedKey(scan::INS)},
        {"Del", extendedKey(scan::DEL)},
        {"Alt+Up", extendedKey(scan::ALT_UP)},
        {"Alt+Down", extendedKey(scan::ALT_DOWN)},
        {"Alt+Left", extendedKey(scan::ALT_LEFT)},
        {"Alt+Right", extendedKey(scan::ALT_RIGHT)},
        {"Shift+Up", extendedKey(scan::UP, true)},
        {"Shift+Down", extendedKey(scan::DOWN, true)},
        {"Shift+Left", extendedKey(scan::LEFT, true)},
        {"Shift+Right", extendedKey(scan::RIGHT, true)},
    };
    if (const auto it = NAMED.find(name); it != NAMED.end()) return ScriptStep{it->second};
    if (const auto f = numberAfter(name, "F"); f && *f >= 1 && *f <= 10)
        return ScriptStep{extendedKey(static_cast<uint8_t>(scan::F1 + *f - 1))};
    if (const auto letter = letterAfter(name, "Alt+"))
        return ScriptStep{extendedKey(altLetterScan(*letter))};
    if (const auto letter = letterAfter(name, "Ctrl+")) {
        const char upper = (*letter >= 'a') ? static_cast<char>(*letter - 'a' + 'A') : *letter;
        return ScriptStep{charKey(static_cast<uint8_t>(upper - 'A' + 1))};
    }
    if (const auto code = numberAfter(name, "Byte:"); code && *code >= 1 && *code <= 255)
        return ScriptStep{charKey(static_cast<uint8_t>(*code))};
    if (const auto code = numberAfter(name, "Scan:"); code && *code >= 1 && *code <= 255)
        return ScriptStep{extendedKey(static_cast<uint8_t>(*code))};
    if (const auto ms = numberAfter(name, "Wait:"); ms && *ms >= 0) return ScriptStep{Key{}, *ms};
    return std::nullopt;
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
    KeyScript script;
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
            const auto step = namedStep(name);
            if (!step) {
                script.error = "unknown key name <" + std::string(name) + ">";
                return script;
            }
            if (!step->key.none() || step->waitMs > 0) script.steps.push_back(*step);
            pos = close + 1;
            continue;
        }
        char32_t ch = 0;
        const size_t used = decodeUtf8(text, pos, ch);
        // Control characters (a literal tab, say) are typed as themselves.
        const int code = (ch >= 1 && ch < 32) ? static_cast<int>(ch) : unicodeToCp437(ch);
        if (code <= 0) {
            script.error =
                "character at byte " + std::to_string(pos) + " has no code page 437 code";
            return script;
        }
        script.steps.push_back(ScriptStep{charKey(static_cast<uint8_t>(code))});
        pos += used;
    }
    return script;
}

}  // namespace platform
