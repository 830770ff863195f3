#include "platform/web/events/page_events.h"

#include <charconv>
#include <vector>

namespace platform {

namespace {

// The first `count` fields and, as the last one, everything after them.
std::vector<std::string_view> fields(std::string_view record, size_t count) {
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

std::optional<int> flagsOf(std::string_view text) {
    int flags = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), flags);
    if (error != std::errc() || end != text.data() + text.size() || flags < 0) return std::nullopt;
    return flags;
}

}  // namespace

std::optional<PageEvent> parsePageEvent(std::string_view record) {
    const std::string_view kind = record.substr(0, record.find('\t'));
    PageEvent event;
    if (kind == "key") {
        const std::vector<std::string_view> f = fields(record, 4);
        if (f.size() != 4) return std::nullopt;
        const std::optional<int> flags = flagsOf(f[3]);
        if (!flags) return std::nullopt;
        event.kind = PageEvent::Kind::KEY;
        event.key = DomKeyEvent{std::string(f[1]),          std::string(f[2]),
                                (*flags & PAGE_SHIFT) != 0, (*flags & PAGE_CTRL) != 0,
                                (*flags & PAGE_ALT) != 0,   (*flags & PAGE_ALT_GRAPH) != 0};
        return event;
    }
    const std::vector<std::string_view> f = fields(record, 2);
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
