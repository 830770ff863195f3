/*
 * Parses the text form into a WorldContent by descending through its indentation: 0 blanks for the
 * world and board headings, 2 for their fields, 4 for a stat's fields and tile rows, 6 for program
 * lines. The methods share one cursor over the lines, and each takes lines until one has another
 * indent, which it leaves for its caller. The first failure stores its message and passes false up
 * to read, which turns it into the result.
 */
#include <charconv>

#include "versioning/content_items.h"
#include "versioning/text_form.h"
#include "versioning/text_values.h"
#include "versioning/tile_text.h"
#include "world/format/board_record.h"

namespace versioning {

namespace {

// Lines without their line ends; a carriage return before a line feed is dropped, so that a
// text checked out with DOS line ends reads the same.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The views point into the text given, which must outlive them. A line feed at the very end
    // adds no empty line: "a\nb\n" gives two lines.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Counts blanks only, so a line that starts with a tab has indent 0; a line of nothing but blanks
// gives its whole length, which is what isBlank tests.
size_t indentOf(std::string_view line) {
    const size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

bool isBlank(std::string_view line) {
    return indentOf(line) == line.size();
}

// Good for one read: the cursor is not set back, and the content is moved out on success.
class TextReader {
public:
    explicit TextReader(std::string_view text) : lines_(linesOf(text)) {}

    platform::Result<WorldContent> read();

private:
    // Names the line last taken, so a caller that rejects a line it has only looked at must step
    // past it first. Returns false so that callers can fail in one statement.
    bool fail(const std::string& what) {
        error_ = "line " + std::to_string(next_) + ": " + what;
        return false;
    }
    bool atEnd() const { return next_ >= lines_.size(); }
    // The next line that is not blank, when it is indented `indent` blanks; it is then taken.
    std::optional<std::string_view> lineAt(size_t indent);
    [[nodiscard]] bool readHeader();
    [[nodiscard]] bool readBoard(std::string_view heading);
    [[nodiscard]] bool readTiles(BoardContent& board);
    [[nodiscard]] bool readStat(std::string_view heading, std::vector<world::StatRecord>& stats);
    [[nodiscard]] bool readProgram(std::string_view heading, world::StatRecord& record);

    std::vector<std::string_view> lines_;
    size_t next_ = 0;  // 0-based; also the 1-based number of the line last taken
    std::string error_;
    WorldContent content_;
};

// Blank lines are passed over even when nothing is returned, but a line with another indent stays
// for the next caller. The view returned has its indent cut off.
std::optional<std::string_view> TextReader::lineAt(size_t indent) {
    while (!atEnd() && isBlank(lines_[next_])) ++next_;
    if (atEnd() || indentOf(lines_[next_]) != indent) return std::nullopt;
    return lines_[next_++].substr(indent);
}

struct Position {
    uint8_t x = 0;
    uint8_t y = 0;
};

// "(X, Y)", each 0..255.
std::optional<Position> positionOf(std::string_view text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return std::nullopt;
    std::string numbers(text.substr(1, text.size() - 2));
    const size_t comma = numbers.find(',');
    if (comma == std::string::npos) return std::nullopt;
    // With the comma made a blank, "(12, 7)" is read as two numbers in a row, and anything left
    // after the second is refused.
    numbers[comma] = ' ';
    ValueReader reader(numbers);
    const std::optional<long> x = reader.number(0, 255);
    const std::optional<long> y = reader.number(0, 255);
    if (!x || !y || !reader.atEnd()) return std::nullopt;
    return Position{static_cast<uint8_t>(*x), static_cast<uint8_t>(*y)};
}

// A negative program length borrows another stat's program: the stat has no text of its own.
bool hasOneProgram(const world::StatRecord& record) {
    // The length word must equal the bytes after the header: 10 bytes of text need the length 10,
    // and a bare header needs 0 or a negative length.
    return world::statWord(record, world::statfield::PROGRAM_LENGTH) ==
               static_cast<int16_t>(record.size() - world::statfield::HEADER_SIZE) ||
           (record.size() == world::statfield::HEADER_SIZE &&
            world::statWord(record, world::statfield::PROGRAM_LENGTH) < 0);
}

platform::Result<WorldContent> TextReader::read() {
    const auto failed = [&]() { return platform::Failure{error_}; };
    if (lines_.empty() || lines_[0] != TEXT_FORM_HEADING)
        return platform::Failure{"line 1: a world text begins with the line \"" +
                                 std::string(TEXT_FORM_HEADING) + "\""};
    next_ = 1;
    // An absent line also compares unequal to "world", so the end of the text fails here too.
    if (lineAt(0) != "world") {
        fail("expected the line \"world\" and the world's fields");
        return failed();
    }
    if (!readHeader()) return failed();
    while (const std::optional<std::string_view> heading = lineAt(0))
        if (!readBoard(*heading)) return failed();
    // Lines remain, so the next one has an indent that no loop accepted, such as 3 blanks inside a
    // board. It was not taken, hence the step before the message.
    if (!atEnd()) {
        ++next_;
        fail("expected a line \"board N\" at the start of the line");
        return failed();
    }
    if (content_.boards.empty()) {
        fail("a world holds at least one board");
        return failed();
    }
    // The move is spelled out because a member, unlike a local, is not moved from on return by
    // itself.
    return std::move(content_);
}

bool TextReader::readHeader() {
    HeaderReader header;
    while (const std::optional<std::string_view> line = lineAt(2))
        if (const platform::Status taken = header.take(*line); !taken)
            return fail(taken.error().what);
    content_.world = header.finish();
    return true;
}

bool TextReader::readBoard(std::string_view heading) {
    ValueReader reader(heading);
    const long expected = static_cast<long>(content_.boards.size());
    // With both bounds set to the expected number, a missing, repeated or skipped board number
    // fails alike.
    if (!reader.word("board") || reader.number(expected, expected) != expected)
        return fail("expected \"board " + std::to_string(expected) + "\": boards are numbered " +
                    "0, 1, 2, ... in order");
    if (expected >= world::MAX_BOARDS) return fail("a world holds at most 201 boards");
    BoardContent board;
    if (reader.word("damaged:") || reader.word("damaged")) {
        std::optional<std::string_view> line = lineAt(2);
        ValueReader record(line.value_or(""));
        std::optional<std::string> bytes;
        if (line && record.word("record")) bytes = record.bytes();
        if (!bytes) return fail("expected the damaged board's \"record\" and its bytes");
        // Its size word says where the next board begins.
        if (world::boardRecordLength(*bytes) != bytes->size())
            return fail("the record's first two bytes must give the number of bytes after them");
        // The damaged board ends with its record line; a further line indented by 2 is taken by no
        // loop and makes read fail.
        board.damagedRecord = std::move(bytes);
        board.damage = std::string(reader.rest());
        content_.boards.push_back(std::move(board));
        return true;
    }
    if (!reader.atEnd()) return fail("expected nothing after the board's number");
    std::vector<world::StatRecord> stats;
    while (const std::optional<std::string_view> line = lineAt(2)) {
        if (*line == "tiles") {
            if (!readTiles(board)) return false;
        } else if (line->starts_with("stat ")) {
            if (!readStat(*line, stats)) return false;
        } else if (const platform::Status taken = takeBoardItem(*line, board); !taken) {
            return fail(taken.error().what);
        }
    }
    // Stats are gathered first and placed once the board's lines are all read, so tiles and stats
    // may come in either order.
    placeStats(board.board, stats);
    content_.boards.push_back(std::move(board));
    return true;
}

bool TextReader::readTiles(BoardContent& board) {
    for (int y = 1; y <= world::BOARD_HEIGHT; ++y) {
        // Rows are taken straight from the list, not through lineAt, because blanks after the
        // first four belong to the row and would count as indent. Past the end the empty view
        // fails the test below.
        const std::string_view line = atEnd() ? std::string_view() : lines_[next_];
        ++next_;
        if (line.substr(0, 4) != "    ")
            return fail("expected 25 rows of tiles, each indented by 4 blanks");
        if (const platform::Status row = readTileRow(line.substr(4), y, board.board); !row)
            return fail("row " + std::to_string(y) + " of the tiles: " + row.error().what);
    }
    return true;
}

bool TextReader::readStat(std::string_view heading, std::vector<world::StatRecord>& stats) {
    const long expected = static_cast<long>(stats.size()) + 1;
    // Stat numbers start at 1, so the limit itself is still allowed, while the board test compares
    // an index from 0 and refuses it.
    if (expected > world::MAX_STATS) return fail("a board holds at most 151 stats");
    ValueReader reader(heading);
    (void)reader.word("stat");  // the heading's first word, which brought the reader here
    std::optional<Position> position;
    if (reader.number(expected, expected) == expected && reader.word("at"))
        position = positionOf(reader.rest());
    if (!position)
        return fail("expected \"stat " + std::to_string(expected) +
                    " at (X, Y)\": stats are numbered 1, 2, 3, ... in order");
    // Starts as a header of zero bytes, so the text can leave out fields that are 0.
    world::StatRecord record(world::statfield::HEADER_SIZE, '\0');
    world::setStatByte(record, world::statfield::X, position->x);
    world::setStatByte(record, world::statfield::Y, position->y);
    while (const std::optional<std::string_view> line = lineAt(4)) {
        if (*line == PROGRAM_HEADING || *line == OPEN_PROGRAM_HEADING) {
            if (!readProgram(*line, record)) return false;
        } else if (const platform::Status taken = takeStatItem(*line, record); !taken) {
            return fail(taken.error().what);
        }
    }
    // Checked only after the last field, since a length line may come before or after the program;
    // a length of 5 without any program text fails here.
    if (!hasOneProgram(record))
        return fail("a stat has one program, and none when its program length is negative");
    stats.push_back(std::move(record));
    return true;
}

bool TextReader::readProgram(std::string_view heading, world::StatRecord& record) {
    if (record.size() > world::statfield::HEADER_SIZE ||
        world::statWord(record, world::statfield::PROGRAM_LENGTH) < 0)
        return fail("a stat has one program, and none when its program length is negative");
    ProgramLines program;
    program.lastLineOpen = heading == OPEN_PROGRAM_HEADING;
    // Blank lines belong to the program, as its empty lines.
    while (!atEnd() && (isBlank(lines_[next_]) || indentOf(lines_[next_]) >= 6)) {
        const std::string_view line = lines_[next_++];
        // A blank line may be shorter than the indent, and substr would throw past its end, so it
        // becomes an empty line.
        const std::optional<std::string> bytes =
            bytesOfGlyphText(line.size() >= 6 ? line.substr(6) : std::string_view());
        if (!bytes) return fail("a character of the line is not in code page 437");
        program.lines.push_back(*bytes);
    }
    const std::string text = programOfLines(program);
    // The size is tested before it is narrowed to the 16-bit length word. The word and the text
    // are then set together, which keeps them in the agreement hasOneProgram asks for.
    if (text.size() > static_cast<size_t>(world::MAX_RECORD_SIZE))
        return fail("the program is longer than a board can hold");
    world::setStatWord(record, world::statfield::PROGRAM_LENGTH, static_cast<int16_t>(text.size()));
    record += text;
    return true;
}

}  // namespace

platform::Result<WorldContent> readWorldText(std::string_view text) {
    return TextReader(text).read();
}

}  // namespace versioning
