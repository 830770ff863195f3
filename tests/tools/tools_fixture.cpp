/*
 * Sets up a new world and a drawn screen for scripted runs, places stats on boards, and parses
 * saved worlds from raw bytes. The parser moves a Cursor through the file in storage order, and
 * fieldWord finds each stat's program length, which decides where the next record starts. Screen
 * and record positions count from 1.
 */
#include "tools_fixture.h"

#include <stdexcept>

#include "board_view/renderer.h"
#include "support/headless_fixture.h"

namespace tools_test {

using namespace world;

ToolRun::ToolRun(std::string_view keys, int x, int y) : m(testing_support::machineWithKeys(keys)) {
    // The world has to exist before it is drawn, and the screen is cleared before the drawing so
    // that the board stays on it.
    newWorld(s.world, s.board);
    s.editor.x = x;
    s.editor.y = y;
    m.setColour(0x0F);
    m.clearScreen();
    m.copyPage(platform::WORK_PAGE, platform::CLEAN_PAGE);
    board_view::drawWholeBoard(m, s);
}

std::string ToolRun::shown(int row, int col, int length) const {
    return testing_support::rowText(m, platform::VISIBLE_PAGE, row, col, length);
}

platform::Cell ToolRun::shownCell(int row, int col) const {
    // Row 2, column 3 is index SCREEN_COLS + 2.
    return m.page(platform::VISIBLE_PAGE)[(row - 1) * platform::SCREEN_COLS + col - 1];
}

int putStat(Board& board, int x, int y, uint8_t element, const StatRecord& record) {
    const int cell = tileIndex(x, y);
    board.element[cell] = element;
    board.colour[cell] = 0x0F;
    return attachStatAt(board, cell, x, y, record);
}

// The count includes stats already present: with one on the board, a count of 10 adds nine
// objects. Tiles whose statIndex is not 0 are skipped, so the player is kept.
void fillWithObjects(Board& board, int count) {
    for (int y = 1; y <= BOARD_HEIGHT && board.statCount < count; ++y)
        for (int x = 1; x <= BOARD_WIDTH && board.statCount < count; ++x)
            if (board.statIndex[tileIndex(x, y)] == 0)
                putStat(board, x, y, OBJECT, testing_support::statRecord({}));
}

int fieldWord(const std::string& record, int position) {
    // The bytes are made unsigned before joining so that a high one does not spread its sign: FF
    // FF gives -1 and 2C 01 gives 300. at() throws when the record is too short.
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<uint8_t>(record.at(position - 1)) |
                              (static_cast<uint8_t>(record.at(position)) << 8)));
}

int fieldByte(const std::string& record, int position) {
    return static_cast<uint8_t>(record.at(position - 1));
}

namespace {

// Reads the file front to back; throws on a file too short for what it claims to hold.
class Cursor {
public:
    explicit Cursor(const std::string& bytes) : bytes_(bytes) {}
    int byte() {
        if (at_ >= bytes_.size()) throw std::runtime_error("the file ends early");
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    int word() {
        // The low byte is read in its own statement because the operands of | have no fixed order
        // of evaluation.
        const int low = byte();
        return static_cast<int16_t>(static_cast<uint16_t>(low | (byte() << 8)));
    }
    std::string take(size_t n) {
        if (at_ + n > bytes_.size()) throw std::runtime_error("the file ends early");
        std::string out = bytes_.substr(at_, n);
        at_ += n;
        return out;
    }
    void skip(size_t n) { take(n); }
    size_t at() const { return at_; }
    void seek(size_t at) { at_ = at; }

private:
    // A reference, so the string must outlive the Cursor.
    const std::string& bytes_;
    size_t at_ = 0;
};

}  // namespace

std::vector<SavedBoard> readSavedWorld(const std::string& bytes) {
    constexpr size_t HEADER = 512;
    Cursor in(bytes);
    if (in.word() != -1) throw std::runtime_error("not a world file");
    // The file stores the number of boards less one: a word of 3 means four boards. The stat count
    // below is stored the same way.
    const int boards = in.word() + 1;
    in.seek(HEADER);
    std::vector<SavedBoard> result;
    for (int b = 0; b < boards; ++b) {
        const size_t start = in.at();
        const size_t size = static_cast<size_t>(in.word());
        // The size does not count its own two bytes, so the end is measured from after the size
        // word.
        const size_t end = in.at() + size;
        SavedBoard board;
        const int titleLength = in.byte();
        // The title takes 50 bytes whatever its length; the length byte says how many of them
        // count.
        board.title = in.take(50).substr(0, static_cast<size_t>(titleLength));
        while (board.element.size() < 1500) {
            int count = in.byte();
            const int element = in.byte();
            const int colour = in.byte();
            // Tiles are stored as runs of count, element and colour, and a count byte of 0 stands
            // for 256.
            if (count == 0) count = 256;
            for (int i = 0; i < count; ++i) {
                board.element.push_back(static_cast<uint8_t>(element));
                board.colour.push_back(static_cast<uint8_t>(colour));
            }
        }
        in.skip(7 + 61 + 2 + 16);  // settings, message and re-entry, time limit, padding
        const int stats = in.word() + 1;
        for (int i = 0; i < stats; ++i) {
            std::string record = in.take(33);
            const int programLength = fieldWord(record, 24);
            // A zero or negative length has no program bytes after the record.
            if (programLength > 0) record += in.take(static_cast<size_t>(programLength));
            board.stats.push_back(record);
        }
        // Stops a misread at the board where it happened, before it shifts the boards after it.
        if (in.at() != end) throw std::runtime_error("a board record's size is wrong");
        board.bytes = bytes.substr(start, end - start);
        result.push_back(board);
    }
    return result;
}

}  // namespace tools_test
