#include "platform/terminal/screen_writer.h"

#include "platform/cp437.h"
#include "platform/terminal/small_screen.h"

namespace platform {

namespace {

// The PC numbers its colours blue = 1, green = 2, red = 4; ANSI red = 1, green = 2, blue = 4.
int ansiColour(int pcColour) {
    return ((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2);
}

// The bright foregrounds 8..15 are SGR 90..97.
int foregroundCode(uint8_t attr) {
    const int colour = foregroundColour(attr);
    return (colour >= 8 ? 90 : 30) + ansiColour(colour & 0x07);
}
int backgroundCode(uint8_t attr) {
    return 40 + ansiColour(backgroundColour(attr));
}

void appendParameter(std::string& out, int value) {
    if (!out.empty()) out += ';';
    out += std::to_string(value);
}

// A cursor covering half the cell or more shows as a block, a thinner one as an underline.
bool isBlock(CursorShape shape) {
    return shape.bottom - shape.top + 1 >= GLYPH_HEIGHT / 2;
}

struct ColumnSpan {
    int from;
    int to;
};

// The first and last changed columns of a row, or nothing when the row is unchanged.
std::optional<ColumnSpan> damagedSpan(const Cell* now, const Cell* shown) {
    int from = 0;
    while (from < SCREEN_COLS && now[from] == shown[from]) ++from;
    if (from == SCREEN_COLS) return std::nullopt;
    int to = SCREEN_COLS - 1;
    while (now[to] == shown[to]) --to;
    return ColumnSpan{from + 1, to + 1};
}

}  // namespace

std::string sgrParameters(uint8_t attr) {
    std::string parameters;
    appendParameter(parameters, foregroundCode(attr));
    appendParameter(parameters, backgroundCode(attr));
    if (blinks(attr)) appendParameter(parameters, 5);
    return parameters;
}

void ScreenWriter::invalidate() {
    valid_ = false;
    attr_.reset();
    row_ = col_ = 0;
    cursorShown_.reset();
    blockSent_.reset();  // a resumed terminal has its own cursor shape back
}

void ScreenWriter::moveTo(std::string& out, int row, int col) {
    if (row == row_ && col == col_) return;
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
    row_ = row;
    col_ = col;
}

void ScreenWriter::setAttribute(std::string& out, uint8_t attr) {
    if (attr_ == attr) return;
    std::string parameters;
    if (!attr_) {
        parameters = "0;" + sgrParameters(attr);  // reset first: the terminal may have bold etc.
    } else {
        if (foregroundCode(*attr_) != foregroundCode(attr))
            appendParameter(parameters, foregroundCode(attr));
        if (backgroundCode(*attr_) != backgroundCode(attr))
            appendParameter(parameters, backgroundCode(attr));
        if (blinks(*attr_) != blinks(attr)) appendParameter(parameters, blinks(attr) ? 5 : 25);
    }
    out += "\x1b[" + parameters + 'm';
    attr_ = attr;
}

void ScreenWriter::placeCursor(std::string& out, const TextCursor& cursor) {
    if (cursor.visible) {
        const bool block = isBlock(cursor.shape);
        if (blockSent_ != block) {
            out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, like the PC's cursor
            blockSent_ = block;
        }
        moveTo(out, cursor.row, cursor.col);
    }
    if (cursorShown_ != cursor.visible) {
        out += cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
        cursorShown_ = cursor.visible;
    }
}

std::string ScreenWriter::update(const Page& page, const TextCursor& cursor) {
    std::string out;
    if (!valid_) {
        // Autowrap off: writing the last cell of a row must not move or scroll anything.
        out += "\x1b[0m\x1b[?7l\x1b[2J";
    }
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const int rowStart = (row - 1) * SCREEN_COLS;
        ColumnSpan span{1, SCREEN_COLS};
        if (valid_) {
            const std::optional<ColumnSpan> damaged =
                damagedSpan(&page[rowStart], &shown_[rowStart]);
            if (!damaged) continue;
            span = *damaged;
        }
        const auto [from, to] = span;
        for (int col = from; col <= to; ++col) {
            const int index = rowStart + col - 1;
            const Cell& cell = page[index];
            if (valid_ && shown_[index] == cell) continue;
            moveTo(out, row, col);
            setAttribute(out, cell.attr);
            appendUtf8(out, cp437ToUnicode(cell.ch));
            shown_[index] = cell;
            // At the last column the terminal's cursor stays put: the next cell needs a move.
            col_ = col < SCREEN_COLS ? col + 1 : 0;
        }
    }
    valid_ = true;
    placeCursor(out, cursor);
    return out;
}

std::string ScreenWriter::enlargeRequest(int cols, int rows, bool asking) {
    invalidate();
    cursorShown_ = false;
    std::string out = "\x1b[0m\x1b[?25l\x1b[2J";
    int row = 0;
    for (const std::string& line : enlargeRequestLines(cols, rows, asking))
        out += "\x1b[" + std::to_string(++row) + ";1H" + line;
    return out;
}

}  // namespace platform
