/*
 * Writes a whole world as indented text, and converts stat programs between bytes and lines.
 * worldText goes from the header to the boards, each board to its stats and each stat to its
 * program, all appending to one string. Splitting a program and joining it again gives the same
 * bytes, because ProgramLines also records whether the last line had its end mark.
 */
#include "versioning/content_items.h"
#include "versioning/text_form.h"
#include "versioning/text_values.h"
#include "versioning/tile_text.h"

namespace versioning {

namespace {

void writeItem(std::string& text, const char* indent, const Item& item) {
    text += indent;
    text += item.line();
    text += '\n';
}

void writeStat(std::string& text, int number, const world::StatRecord& record) {
    text += "  stat " + std::to_string(number) + " at (" +
            std::to_string(world::statByte(record, world::statfield::X)) + ", " +
            std::to_string(world::statByte(record, world::statfield::Y)) + ")\n";
    for (const Item& item : statItems(record)) writeItem(text, "    ", item);
    // Without a positive length the stat gets no program section, not even a heading.
    if (world::statWord(record, world::statfield::PROGRAM_LENGTH) <= 0) return;
    const ProgramLines program = statProgram(record);
    text += "    ";
    // The heading alone carries whether the last line is open, as the lines below it look the same
    // in both cases.
    text += program.lastLineOpen ? OPEN_PROGRAM_HEADING : PROGRAM_HEADING;
    text += '\n';
    for (const std::string& line : program.lines) {
        // An empty line is written without its indent, which would be trailing blanks.
        if (!line.empty()) text += "      " + glyphText(line);
        text += '\n';
    }
}

void writeBoard(std::string& text, int number, const BoardContent& board) {
    if (board.isDamaged()) {
        text += "board " + std::to_string(number) + " damaged: " + board.damage + "\n";
        // A damaged board has no decoded tiles or stats to show, so its record is written byte for
        // byte in the compact notation.
        text += "  record " + byteNotation(*board.damagedRecord) + "\n";
        return;
    }
    text += "board " + std::to_string(number) + "\n";
    const Items items = boardItems(board);
    // These items come after the part of the board they follow in the text: "runs" after the tile
    // rows, "after-stats" after the last stat. The first loop passes over them and the later ones
    // pick them out.
    const auto placedLater = [](const Item& item) {
        return item.key == "runs" || item.key == "after-stats";
    };
    for (const Item& item : items)
        if (!placedLater(item)) writeItem(text, "  ", item);
    text += "  tiles\n";
    for (int y = 1; y <= world::BOARD_HEIGHT; ++y)
        text += "    " + tileRowText(board.board, y) + "\n";
    for (const Item& item : items)
        if (item.key == "runs") writeItem(text, "  ", item);
    const std::vector<world::StatRecord> stats = statsOf(board.board);
    for (size_t i = 0; i < stats.size(); ++i) writeStat(text, static_cast<int>(i) + 1, stats[i]);
    for (const Item& item : items)
        if (item.key == "after-stats") writeItem(text, "  ", item);
}

}  // namespace

// Two marked lines give two entries, with no empty third after the final mark. Text after the last
// mark becomes an open line, and an empty program gives no lines at all.
ProgramLines programLines(std::string_view program) {
    ProgramLines lines;
    size_t start = 0;
    while (start < program.size()) {
        const size_t end = program.find(world::PROGRAM_LINE_END, start);
        if (end == std::string_view::npos) {
            lines.lines.emplace_back(program.substr(start));
            lines.lastLineOpen = true;
            break;
        }
        lines.lines.emplace_back(program.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

ProgramLines statProgram(const world::StatRecord& record) {
    // A record no longer than its header has no program; leaving here also keeps substr from being
    // asked for a start beyond the end.
    if (record.size() <= world::statfield::HEADER_SIZE) return {};
    return programLines(std::string_view(record).substr(world::statfield::HEADER_SIZE));
}

std::string programOfLines(const ProgramLines& lines) {
    std::string program;
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        program += lines.lines[i];
        // Each line gets its end mark back, except a last line that was read without one.
        if (i + 1 < lines.lines.size() || !lines.lastLineOpen) program += world::PROGRAM_LINE_END;
    }
    return program;
}

// Boards are numbered from 0 by their place in the list, while stats within a board are numbered
// from 1.
std::string worldText(const WorldContent& content) {
    std::string text(TEXT_FORM_HEADING);
    text += "\nworld\n";
    for (const Item& item : headerItems(content.world)) writeItem(text, "  ", item);
    for (size_t i = 0; i < content.boards.size(); ++i)
        writeBoard(text, static_cast<int>(i), content.boards[i]);
    return text;
}

}  // namespace versioning
