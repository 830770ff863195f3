#include "dialogs/edit_field.h"

#include <algorithm>

#include "dialogs/modal_loop.h"

namespace dialogs {

namespace {

// Control characters are refused even with an empty set, so no typed character can make the text
// equal ESCAPED.
bool isAllowed(uint8_t ch, std::string_view allowed) {
    if (ch < 32) return false;
    if (allowed.empty()) return true;
    return allowed.find(static_cast<char>(ch)) != std::string_view::npos;
}

// Which part of the text the field's columns show. A field as wide as its longest text shows
// it all, with the cursor free to stand one column past it; a narrower one scrolls so that the
// cursor stays on one of its columns.
struct FieldView {
    size_t columns;  // what the field covers on the screen
    bool scrolls;
    size_t first = 0;  // 0-based index of the character in the first column

    FieldView(size_t maximum, size_t shownColumns)
        : columns(std::min(maximum, shownColumns)), scrolls(maximum > shownColumns) {}

    // Brings the 1-based cursor position p into view.
    void follow(size_t p) {
        // With 12 columns and a longer maximum, position 13 (index 12) moves `first` to 1 and the
        // cursor stands in the last column. Going left, the view moves only once the cursor would
        // leave the first column.
        if (!scrolls) return;
        const size_t at = p - 1;
        if (at < first)
            first = at;
        else if (at >= first + columns)
            first = at - columns + 1;
    }

    // Blanks fill the rest of the columns, which wipes characters left on the screen after a
    // deletion.
    std::string shown(const std::string& text) const {
        std::string part = first < text.size() ? text.substr(first, columns) : std::string();
        part.resize(columns, ' ');
        return part;
    }

    int cursorOffset(size_t p) const { return static_cast<int>(p - 1 - first); }

    // The 1-based cursor position of the character in the field's column `offset` (0 for its
    // first), or just past the text when the column is beyond it.
    size_t positionAt(size_t offset, const std::string& text) const {
        return std::min(first + offset + 1, text.size() + 1);
    }
};

}  // namespace

std::string editField(platform::Machine& m, int maxLength, const std::string& initial,
                      std::string_view allowed) {
    return editScrollingField(m, maxLength, maxLength, initial, allowed);
}

std::string editFieldInPlace(platform::Machine& m, platform::ScreenPos at, int maxLength,
                             const std::string& initial, std::string_view allowed) {
    m.gotoRC(at);
    m.setDisplayedPage(platform::WORK_PAGE);
    std::string typed = editField(m, maxLength, initial, allowed);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    return typed;
}

std::string editScrollingField(platform::Machine& m, int maxLength, int columns,
                               const std::string& initial, std::string_view allowed) {
    using namespace platform;
    const size_t maximum = static_cast<size_t>(maxLength < 1 ? 1 : maxLength);
    FieldView view(maximum, static_cast<size_t>(columns < 1 ? 1 : columns));
    std::string text = initial.substr(0, maximum);
    const ScreenPos at = m.cursorPos();
    size_t p = 1;  // 1-based cursor position in the text
    bool insert = true;
    bool redraw = true;
    std::string result;

    const auto draw = [&] {
        if (!redraw) return;
        view.follow(p);
        m.showCursor(false);
        m.printAt(at, view.shown(text));
        m.gotoRC(at.right(view.cursorOffset(p)));
        if (insert)
            m.setCursorShape(12, 13);
        else
            m.setCursorShape(0, 13);
        m.showCursor(true);
        redraw = false;
    };
    const auto answer = [&](const Key& key) {
        // A paste only types: its line ends, tabs and the rest cannot leave or edit the field.
        if (key.pasted && (key.extended() || !isAllowed(key.ch, allowed))) return ModalStep::GO_ON;
        if (key.isChar(KEY_ENTER) || key.isChar(KEY_ESC)) {
            result = key.isChar(KEY_ENTER) ? text : ESCAPED;
            return ModalStep::DONE;
        }

        const size_t oldP = p;
        const std::string oldText = text;
        const bool oldInsert = insert;
        if (key.isExtended(scan::DEL)) {
            if (p <= text.size()) text.erase(p - 1, 1);
        } else if (key.isExtended(scan::HOME)) {
            p = 1;
        } else if (key.isExtended(scan::END)) {
            p = text.size() + 1;
        } else if (key.isChar(KEY_BACKSPACE)) {
            if (p > 1) text.erase(--p - 1, 1);
        } else if (key.isExtended(scan::INS)) {
            insert = !insert;
        } else if (key.isExtended(scan::LEFT)) {
            if (p > 1) --p;
        } else if (key.isExtended(scan::RIGHT)) {
            if (p <= maximum && p <= text.size()) ++p;
        } else if (!key.extended() && isAllowed(key.ch, allowed)) {
            const char ch = static_cast<char>(key.ch);
            if (!insert) {
                if (p <= text.size()) {
                    text[p - 1] = ch;
                    ++p;
                } else if (text.size() < maximum) {
                    text += ch;
                    ++p;
                }
            } else if (text.size() < maximum) {
                text.insert(p - 1, 1, ch);
                ++p;
            }
        }
        redraw = p != oldP || text != oldText || insert != oldInsert;
        return ModalStep::GO_ON;
    };
    // A click on the field puts the cursor on the column clicked; anywhere else it does nothing.
    const auto click = [&](const Mouse& mouse) -> std::optional<Key> {
        const ScreenRect field{at.row, at.col, at.row, at.col + static_cast<int>(view.columns) - 1};
        if (!mouse.is(MouseAction::PRESS) || !field.contains(mouse.pos())) return std::nullopt;
        const size_t wanted = view.positionAt(static_cast<size_t>(mouse.col - at.col), text);
        redraw = redraw || wanted != p;
        p = wanted;
        return std::nullopt;
    };
    // Pasted text is typed here.
    runModal(m, {.draw = draw, .answer = answerKeysAndMouse(answer, click), .takesText = true});
    m.showCursor(false);
    m.gotoRC(at);
    return result;
}

}  // namespace dialogs
