// The program editor's state and its editing operations on the line list, apart from the
// screen: typing with wrap, Enter, Backspace, Del, Ctrl+Y, the block and the import of lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program_editor/language/program_lines.h"

namespace program_editor {

constexpr int DEFAULT_WRAP_COLUMN = 42;
constexpr int NO_WRAP = 43;  // the wrap column that stands for no wrap

struct ProgramEditor {
    ProgramLines program;
    int currentLine = 0;   // 0-based index of the cursor's line
    int cursorColumn = 1;  // 1 .. length of the current line + 1
    int wrapColumn = DEFAULT_WRAP_COLUMN;
    bool insertMode = true;
    bool colouring = true;
    std::optional<int> blockStart;  // both set or both none; start ≤ end
    std::optional<int> blockEnd;

    std::vector<std::string>& lines() { return program.lines; }
    const std::vector<std::string>& lines() const { return program.lines; }
    int lastLine() const { return static_cast<int>(program.lines.size()) - 1; }
    std::string& line() { return lineAt(currentLine); }
    const std::string& line() const { return lineAt(currentLine); }
    std::string& lineAt(int index) { return program.lines[static_cast<size_t>(index)]; }
    const std::string& lineAt(int index) const { return program.lines[static_cast<size_t>(index)]; }
    bool blockMarked() const { return blockStart.has_value() || blockEnd.has_value(); }
    bool inBlock(int index) const {
        return blockMarked() && *blockStart <= index && index <= *blockEnd;
    }
    bool full() const { return program.lines.size() >= MAX_LINES; }
};

// What an operation did to the line list.
struct Edit {
    bool changed = false;    // the record must be rebuilt
    bool lineLimit = false;  // a line could not be added: the user is told
};

ProgramEditor openEditor(const world::StatRecord& record);

// The current line into 0 .. last line, then the cursor column into 1 .. its length + 1.
void clampCursor(ProgramEditor& e);

Edit typeCharacter(ProgramEditor& e, char c);
Edit splitLine(ProgramEditor& e);       // Enter
Edit deleteBackward(ProgramEditor& e);  // Backspace
Edit deleteForward(ProgramEditor& e);   // Del
Edit deleteLine(ProgramEditor& e);      // Ctrl+Y

void moveHome(ProgramEditor& e);
void moveEnd(ProgramEditor& e);
void nextWrapColumn(ProgramEditor& e);  // 42, no wrap, 1, 2, ...
void markBlockStart(ProgramEditor& e);
void markBlockEnd(ProgramEditor& e);
void unmarkBlock(ProgramEditor& e);

// Inserts the lines, each cut to 42 characters, above the current line, which stays current.
// Stops at the line limit, keeping the lines inserted so far.
Edit insertLinesAbove(ProgramEditor& e, const std::vector<std::string_view>& fileLines);

// A paste as it arrives, key by key. It keeps no more than a paste can put in: MAX_LINES
// lines of LINE_WIDTH + 1 characters (one more than a line holds tells a line too long).
struct PastedText {
    std::vector<std::string> lines;
    bool lineOpen = false;  // the last line has had no line end yet

    void type(char c);
    void endLine();
    bool empty() const { return lines.empty(); }
};

// Puts a paste into the program, as one edit. A paste without a line end that typing keeps on
// the current line is typed at the cursor; any other goes in as an import does: its lines
// above the current line, cut to 42 characters, up to the line limit, the cursor in column 1.
// The text after the cursor never moves.
Edit insertPaste(ProgramEditor& e, const PastedText& paste);

// The lines first..last, each followed by 13 10, as an exported text file holds them.
std::string textFileOf(const ProgramEditor& e, int first, int last);
// The whole program as a text file: every line, then those kept past the line limit.
std::string programTextFile(const ProgramEditor& e);

}  // namespace program_editor
