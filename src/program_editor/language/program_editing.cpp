/*
 * Edits an object's program as a list of lines with a cursor. The operations change the
 * ProgramEditor in place and index the list without checks, so currentLine and cursorColumn must
 * be in range on entry; clampCursor puts them back there. Operations that can add or remove text
 * answer with an Edit, which tells whether the text changed or the line limit stopped it. A paste
 * is gathered in PastedText first, then goes in either through typeCharacter or as whole lines
 * through insertLinesAbove.
 */
#include "program_editor/language/program_editing.h"

#include <algorithm>
#include <utility>

namespace program_editor {

namespace {

constexpr Edit CHANGED{true, false};
constexpr Edit UNCHANGED{false, false};
constexpr Edit REFUSED{false, true};

int lengthOf(const std::string& line) {
    return static_cast<int>(line.size());
}

// A new line after the current one, which becomes current.
void openLineBelow(ProgramEditor& e, std::string text) {
    // The line limit is not tested here: typeCharacter and splitLine check full() before they get
    // this far.
    e.lines().insert(e.lines().begin() + e.currentLine + 1, std::move(text));
    ++e.currentLine;
}

// The current line carries its last word (after its last blank, which is dropped) down to a new
// line, or opens an empty one when it has no blank; the cursor goes to the new line's end.
void wrapLine(ProgramEditor& e) {
    std::string& line = e.line();
    const size_t blank = line.rfind(' ');
    std::string carried;
    if (blank != std::string::npos) {
        carried = line.substr(blank + 1);
        line.erase(blank);
    }
    // The insert may move the list's storage, so `line` must not be used after this. With "go
    // north", "go" stays, "north" moves down and the cursor lands in column 6.
    openLineBelow(e, std::move(carried));
    e.cursorColumn = lengthOf(e.line()) + 1;
}

// Line `index` and the one after it become one line of at most 42 characters.
void joinWithNext(ProgramEditor& e, int index) {
    std::string& line = e.lineAt(index);
    line += e.lineAt(index + 1);
    // What passes the limit is lost: 30 characters joined with 20 keep the first 12 of the second
    // line.
    if (line.size() > LINE_WIDTH) line.resize(LINE_WIDTH);
    e.lines().erase(e.lines().begin() + index + 1);
}

// Types the text at the cursor when that keeps it on the current line (no wrap, no new line).
bool typedOnCurrentLine(ProgramEditor& e, const std::string& text) {
    // Typing on a copy leaves the real editor untouched when the text turns out to need a second
    // line. The copy starts with one line, so the line limit cannot refuse a character.
    ProgramEditor alone;  // the current line by itself, as typing sees it
    alone.lines() = {e.line()};
    alone.cursorColumn = e.cursorColumn;
    alone.wrapColumn = e.wrapColumn;
    alone.insertMode = e.insertMode;
    for (const char c : text) {
        typeCharacter(alone, c);
        if (alone.lines().size() != 1) return false;
    }
    e.line() = alone.line();
    e.cursorColumn = alone.cursorColumn;
    return true;
}

}  // namespace

ProgramEditor openEditor(const world::StatRecord& record) {
    ProgramEditor e;
    e.program = splitProgram(record);
    return e;
}

void clampCursor(ProgramEditor& e) {
    // The line comes first because the column's limit is the length of the line it lands on.
    e.currentLine = std::clamp(e.currentLine, 0, e.lastLine());
    e.cursorColumn = std::clamp(e.cursorColumn, 1, lengthOf(e.line()) + 1);
}

Edit typeCharacter(ProgramEditor& e, char c) {
    const bool noWrap = e.wrapColumn == NO_WRAP;
    // Only a length of exactly 42 opens an empty line here, wherever the cursor stands. A longer
    // line, which a loaded program may hold, goes to the wrap test below.
    if (noWrap && e.line().size() == LINE_WIDTH) {
        if (e.full()) return REFUSED;
        openLineBelow(e, "");
        e.cursorColumn = 1;
    }
    const bool atEnd = e.cursorColumn == lengthOf(e.line()) + 1;
    // Overwriting inside a line does not lengthen it, so only inserting or typing at the end can
    // wrap.
    if (lengthOf(e.line()) >= e.wrapColumn && (e.insertMode || atEnd)) {
        if (e.full()) return REFUSED;
        wrapLine(e);
    }
    // A carried word at least as long as a small wrap column leaves no room: c is dropped and
    // the next character wraps again.
    if (lengthOf(e.line()) >= e.wrapColumn && e.insertMode) return CHANGED;

    std::string& line = e.line();
    const size_t at = static_cast<size_t>(e.cursorColumn - 1);
    if (e.insertMode) {
        line.insert(std::min(at, line.size()), 1, c);
    } else {
        // At the end there is nothing to overwrite; the added blank makes line[at] a valid place.
        if (at == line.size()) line += ' ';
        line[at] = c;
    }
    ++e.cursorColumn;
    return CHANGED;
}

Edit splitLine(ProgramEditor& e) {
    // Tested before the text is cut, so a refused split leaves the line whole.
    if (e.full()) return REFUSED;
    const size_t at = static_cast<size_t>(e.cursorColumn - 1);
    std::string tail = e.line().substr(at);
    e.line().erase(at);
    openLineBelow(e, std::move(tail));
    e.cursorColumn = 1;
    return CHANGED;
}

Edit deleteBackward(ProgramEditor& e) {
    if (e.cursorColumn > 1) {
        e.line().erase(static_cast<size_t>(e.cursorColumn - 2), 1);
        --e.cursorColumn;
        return CHANGED;
    }
    if (e.currentLine == 0) return UNCHANGED;
    --e.currentLine;
    // Taken before the join, while this is still the upper line's length: joining "ab" and "cd"
    // leaves the cursor in column 3, on the "c".
    e.cursorColumn = lengthOf(e.line()) + 1;
    joinWithNext(e, e.currentLine);
    return CHANGED;
}

Edit deleteForward(ProgramEditor& e) {
    if (e.cursorColumn <= lengthOf(e.line())) {
        e.line().erase(static_cast<size_t>(e.cursorColumn - 1), 1);
        return CHANGED;
    }
    if (e.currentLine == e.lastLine()) return UNCHANGED;
    joinWithNext(e, e.currentLine);
    return CHANGED;
}

Edit deleteLine(ProgramEditor& e) {
    // The last remaining line stays, since the list must hold at least one.
    if (e.lines().size() == 1) return UNCHANGED;
    // Deleting the bottom line leaves currentLine one past the list, so clampCursor must run
    // before the current line is used again.
    e.lines().erase(e.lines().begin() + e.currentLine);
    e.cursorColumn = 1;
    return CHANGED;
}

void moveHome(ProgramEditor& e) {
    // A second press, with the cursor already in column 1, goes to the top line; the column must
    // be tested before it is set.
    if (e.cursorColumn == 1) e.currentLine = 0;
    e.cursorColumn = 1;
}

void moveEnd(ProgramEditor& e) {
    if (e.cursorColumn == lengthOf(e.line()) + 1) e.currentLine = e.lastLine();
    e.cursorColumn = lengthOf(e.line()) + 1;
}

void nextWrapColumn(ProgramEditor& e) {
    e.wrapColumn = e.wrapColumn == NO_WRAP ? 1 : e.wrapColumn + 1;
}

void markBlockStart(ProgramEditor& e) {
    e.blockStart = e.currentLine;
    if (!e.blockEnd) e.blockEnd = e.currentLine;
    if (*e.blockEnd < *e.blockStart) std::swap(e.blockStart, e.blockEnd);
}

void markBlockEnd(ProgramEditor& e) {
    e.blockEnd = e.currentLine;
    if (!e.blockStart) e.blockStart = e.currentLine;
    if (*e.blockEnd < *e.blockStart) std::swap(e.blockStart, e.blockEnd);
}

void unmarkBlock(ProgramEditor& e) {
    e.blockStart.reset();
    e.blockEnd.reset();
}

Edit insertLinesAbove(ProgramEditor& e, const std::vector<std::string_view>& fileLines) {
    Edit edit;
    for (const std::string_view fileLine : fileLines) {
        if (e.full()) {
            edit.lineLimit = true;
            break;
        }
        e.lines().insert(e.lines().begin() + e.currentLine,
                         std::string(fileLine.substr(0, LINE_WIDTH)));
        // Follows the current line as it is pushed down, which also keeps the inserted lines in
        // their order.
        ++e.currentLine;
        edit.changed = true;
    }
    return edit;
}

void PastedText::type(char c) {
    if (!lineOpen) {
        if (lines.size() >= MAX_LINES) return;
        lines.emplace_back();
        lineOpen = true;
    }
    // Lets in a 43rd character and drops the ones after it.
    if (lines.back().size() <= LINE_WIDTH) lines.back() += c;
}

void PastedText::endLine() {
    // A line end with no open line is an empty line, as between two line ends in a row.
    if (!lineOpen) {
        if (lines.size() >= MAX_LINES) return;
        lines.emplace_back();
    }
    lineOpen = false;
}

Edit insertPaste(ProgramEditor& e, const PastedText& paste) {
    if (paste.empty()) return UNCHANGED;
    if (paste.lines.size() == 1 && paste.lineOpen && typedOnCurrentLine(e, paste.lines[0]))
        return CHANGED;
    e.cursorColumn = 1;
    return insertLinesAbove(e,
                            std::vector<std::string_view>(paste.lines.begin(), paste.lines.end()));
}

std::string textFileOf(const ProgramEditor& e, int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += e.lineAt(i) + "\r\n";
    return text;
}

std::string programTextFile(const ProgramEditor& e) {
    std::string text = textFileOf(e, 0, e.lastLine());
    for (const std::string_view line : overflowLines(e.program)) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace program_editor
