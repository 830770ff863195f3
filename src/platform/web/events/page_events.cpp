/*
 * Turns one tab-separated record into a PageEvent, or into nothing if it is malformed. The kind is
 * read first, because it decides how many fields the rest is split into; numbers and mouse actions
 * are then checked before the event is filled in. The split fields are views into the record,
 * while the event holds its own copies and may outlive it.
 */
#include "platform/web/events/page_events.h"

#include <charconv>
#include <vector>

namespace platform {

namespace {

// The first `count` fields and, as the last one, everything after them.
std::vector<std::string_view> fields(std::string_view record, size_t count) {
    // Only the first count - 1 tabs split: "paste", TAB, "a", TAB, "b" with a count of 2 gives
    // "paste" and "a", TAB, "b". With too few tabs the result is shorter than `count`, which
    // callers must check before indexing.
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        const size_t tab = record.find('\t');
        if (tab == record.npos) break;
        out.push_back(record.substr(0, tab));
        record.remove_prefix(tab + 1);
    }
    out.push_back(record);
    return out;
}

// A whole number, not negative.
std::optional<int> numberOf(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is no digit, so "3x" is caught by the end test;
    // empty text and a number too large for int come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || number < 0) return std::nullopt;
    return number;
}

std::optional<MouseAction> mouseActionOf(std::string_view name) {
    if (name == "press") return MouseAction::PRESS;
    if (name == "release") return MouseAction::RELEASE;
    if (name == "drag") return MouseAction::DRAG;
    if (name == "up") return MouseAction::WHEEL_UP;
    if (name == "down") return MouseAction::WHEEL_DOWN;
    return std::nullopt;
}

// Indexes up to f[6] unchecked: the caller must pass all seven fields.
std::optional<Mouse> mouseOf(const std::vector<std::string_view>& f) {
    const std::optional<MouseAction> action = mouseActionOf(f[1]);
    const std::optional<int> button = numberOf(f[2]);
    const std::optional<int> col = numberOf(f[3]);
    const std::optional<int> row = numberOf(f[4]);
    const std::optional<int> flags = numberOf(f[5]);
    const std::optional<int> clicks = numberOf(f[6]);
    // The button's range is checked here because the cast below would accept any number.
    if (!action || !button || *button > 2 || !col || !row || !flags || !clicks) return std::nullopt;
    Mouse mouse;
    mouse.action = *action;
    mouse.button = static_cast<MouseButton>(*button);  // the DOM's order is the editor's
    mouse.col = *col;
    mouse.row = *row;
    mouse.shift = (*flags & PAGE_SHIFT) != 0;
    mouse.ctrl = (*flags & PAGE_CTRL) != 0;
    mouse.alt = (*flags & PAGE_ALT) != 0;
    // Browsers count on past two (a triple click is 3): clicks pair off.
    mouse.doubleClick = *action == MouseAction::PRESS && *clicks >= 2 && *clicks % 2 == 0;
    return mouse;
}

}  // namespace

std::optional<PageEvent> parsePageEvent(std::string_view record) {
    const std::string_view kind = record.substr(0, record.find('\t'));
    PageEvent event;
    if (kind == "key") {
        const std::vector<std::string_view> f = fields(record, 4);
        if (f.size() != 4) return std::nullopt;
        // Flags of 5 are 1 + 4, Shift and Alt. A surplus tab ends up in this last field and makes
        // the number invalid.
        const std::optional<int> flags = numberOf(f[3]);
        if (!flags) return std::nullopt;
        event.kind = PageEvent::Kind::KEY;
        event.key = DomKeyEvent{std::string(f[1]),          std::string(f[2]),
                                (*flags & PAGE_SHIFT) != 0, (*flags & PAGE_CTRL) != 0,
                                (*flags & PAGE_ALT) != 0,   (*flags & PAGE_ALT_GRAPH) != 0};
        return event;
    }
    if (kind == "mouse") {
        const std::vector<std::string_view> f = fields(record, 7);
        if (f.size() != 7) return std::nullopt;
        const std::optional<Mouse> mouse = mouseOf(f);
        if (!mouse) return std::nullopt;
        event.kind = PageEvent::Kind::MOUSE;
        event.mouse = *mouse;
        return event;
    }
    const std::vector<std::string_view> f = fields(record, 2);
    // An empty paste still has its tab and so two fields, and is accepted; a bare "paste" is not.
    if (f.size() != 2) return std::nullopt;
    if (kind == "paste") {
        event.kind = PageEvent::Kind::PASTE;
        event.text = f[1];
        return event;
    }
    if (kind == "file") {
        event.kind = PageEvent::Kind::FILE_ADDED;
        event.name = f[1];
        return event;
    }
    return std::nullopt;
}

}  // namespace platform
