/*
 * Turns a page of 80 x 25 character cells into the bytes that bring a terminal up to date.
 * ScreenWriter remembers what it sent before, and update() returns only the difference, so the
 * result depends on the calls made earlier. The first update(), and the next one after
 * invalidate() or enlargeRequest(), sends the whole page. Tests of later frames therefore start
 * from a writer that has sent a blank page, change some cells and compare the exact bytes.
 */
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

using platform::Cell;
using platform::Page;
using platform::ScreenWriter;
using platform::TextCursor;

// A default cursor is not visible, so updates given it end without a move to the cursor's place.
constexpr TextCursor HIDDEN{};

// Rows and columns count from 1, as in the terminal's own moves: row 25, column 80 is index 24 *
// 80 + 79 = 1999. Callers keep within 1..25 and 1..80.
Cell& at(Page& page, int row, int col) {
    return page[(row - 1) * platform::SCREEN_COLS + col - 1];
}

// The bytes with every CSI sequence taken out: what the terminal prints.
std::string printed(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            // Steps over Esc and [, then the loop below stops on the final byte, such as the H of
            // a move; the for's own ++i passes that one.
            i += 2;
            while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
            continue;
        }
        text += bytes[i];
    }
    return text;
}

size_t utf8Length(const std::string& text) {
    size_t count = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are not counted: ☻ is E2 98 BB and
    // counts once, for E2.
    for (char c : text) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    return count;
}

// A writer that has already sent a blank page (spaces, light grey on black).
struct WriterAfterFirstFrame {
    // Both members are ready when this body runs, though declared below it. The page is kept so
    // that a test can change it and send it again.
    WriterAfterFirstFrame() { writer.update(page, HIDDEN); }
    ScreenWriter writer;
    Page page{};
};

TEST(ScreenWriter, TheFirstFrameClearsAndSendsEveryCell) {
    ScreenWriter writer;
    Page page{};
    at(page, 25, 80) = Cell{'Z', 0x07};
    const std::string bytes = writer.update(page, HIDDEN);
    // rfind with position 0 can match only at the very start of the bytes.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[?7l\x1b[2J", 0), 0u) << "starts by clearing";
    EXPECT_NE(bytes.find("\x1b[0;37;40m"), std::string::npos) << "colours set in full once";
    EXPECT_EQ(utf8Length(printed(bytes)), 2000u);
    EXPECT_NE(bytes.find("\x1b[25;1H"), std::string::npos);
    EXPECT_EQ(printed(bytes).back(), 'Z');
}

TEST(ScreenWriter, AnUnchangedPageSendsNothing) {
    WriterAfterFirstFrame w;
    EXPECT_EQ(w.writer.update(w.page, HIDDEN), "");
}

TEST(ScreenWriter, SendsOnlyTheChangedCells) {
    WriterAfterFirstFrame w;
    at(w.page, 13, 30) = Cell{2, 0x1F};
    EXPECT_EQ(w.writer.update(w.page, HIDDEN), "\x1b[13;30H\x1b[97;44m\xE2\x98\xBB");
    // Neighbours in a row go without a move; the colour is sent only where it changes.
    at(w.page, 2, 5) = Cell{'A', 0x1F};
    at(w.page, 2, 6) = Cell{'B', 0x1F};
    // 0x1E keeps the blue background of 0x1F, so only the foreground is sent. D below has the
    // colour of C and needs just a move.
    at(w.page, 2, 7) = Cell{'C', 0x1E};
    at(w.page, 20, 1) = Cell{'D', 0x1E};
    EXPECT_EQ(w.writer.update(w.page, HIDDEN), "\x1b[2;5HAB\x1b[93mC\x1b[20;1HD");
}

// Y directly follows X in the page, but the first frame turned wrapping off (?7l), so the
// terminal's cursor does not run on into row 2 by itself.
TEST(ScreenWriter, TheCellAfterTheLastColumnNeedsAMove) {
    WriterAfterFirstFrame w;
    at(w.page, 1, 80) = Cell{'X', 0x07};
    at(w.page, 2, 1) = Cell{'Y', 0x07};
    EXPECT_EQ(w.writer.update(w.page, HIDDEN), "\x1b[1;80HX\x1b[2;1HY");
}

TEST(ScreenWriter, BlinkIsSgrFiveAndTurnsOffWithTwentyFive) {
    WriterAfterFirstFrame w;
    // 0x8E is 0x0E with the blink bit 0x80. The next cell differs in that bit alone, so 25 is sent
    // without any colour.
    at(w.page, 5, 1) = Cell{'*', 0x8E};  // blinking yellow on black
    at(w.page, 5, 2) = Cell{'*', 0x0E};
    EXPECT_EQ(w.writer.update(w.page, HIDDEN), "\x1b[5;1H\x1b[93;5m*\x1b[25m*");
}

TEST(ScreenWriter, PcColoursBecomeTheirAnsiCodes) {
    // black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones
    const int FOREGROUND[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    // The PC and ANSI orders swap blue with red and cyan with brown: PC 1 is 44, PC 4 is 41.
    const int BACKGROUND[8] = {40, 44, 42, 46, 41, 45, 43, 47};
    for (int fg = 0; fg < 16; ++fg) {
        // Eight backgrounds only, as the top bit of the attribute is blink: setting it adds ";5"
        // and leaves the colours alone.
        for (int bg = 0; bg < 8; ++bg) {
            const uint8_t attr = static_cast<uint8_t>(bg * 16 + fg);
            EXPECT_EQ(platform::sgrParameters(attr),
                      std::to_string(FOREGROUND[fg]) + ";" + std::to_string(BACKGROUND[bg]))
                << int(attr);
            EXPECT_EQ(platform::sgrParameters(attr | 0x80), platform::sgrParameters(attr) + ";5");
        }
    }
}

TEST(ScreenWriter, CodePage437ShowsAsUnicode) {
    // Codes 13 and 27 must go out as pictures; as raw bytes they would be a carriage return and an
    // Esc. Code 0 is sent although it looks like the space already there, since cells are compared
    // by code.
    const struct {
        uint8_t code;
        const char* shown;
    } GLYPHS[] = {{0, " "},   {1, "☺"},   {2, "☻"},   {13, "♪"},  {27, "←"},      {127, "⌂"},
                  {176, "░"}, {205, "═"}, {219, "█"}, {225, "ß"}, {255, "\u00a0"}};
    for (const auto& glyph : GLYPHS) {
        WriterAfterFirstFrame w;
        at(w.page, 1, 1) = Cell{glyph.code, 0x07};
        EXPECT_EQ(w.writer.update(w.page, HIDDEN), std::string("\x1b[1;1H") + glyph.shown)
            << int(glyph.code);
    }
}

TEST(ScreenWriter, TheTextCursorStandsAtItsPlaceInItsShape) {
    WriterAfterFirstFrame w;
    TextCursor cursor{true, 3, 5, {12, 13}};
    EXPECT_EQ(w.writer.update(w.page, cursor), "\x1b[3 q\x1b[3;5H\x1b[?25h") << "underline";
    EXPECT_EQ(w.writer.update(w.page, cursor), "") << "nothing new to say";
    cursor.col = 6;
    cursor.shape = {0, 13};
    // No ?25h this time: the cursor is already visible, so only shape and place are sent.
    EXPECT_EQ(w.writer.update(w.page, cursor), "\x1b[1 q\x1b[3;6H") << "block";
    // After drawing a cell elsewhere the cursor is put back.
    at(w.page, 1, 1) = Cell{'x', 0x07};
    EXPECT_EQ(w.writer.update(w.page, cursor), "\x1b[1;1Hx\x1b[3;6H");
    cursor.visible = false;
    EXPECT_EQ(w.writer.update(w.page, cursor), "\x1b[?25l");
    // A terminal put back and entered again has lost the shape: it is sent again.
    cursor.visible = true;
    w.writer.invalidate();
    const std::string redraw = w.writer.update(w.page, cursor);
    EXPECT_NE(redraw.find("\x1b[1 q\x1b[3;6H\x1b[?25h"), std::string::npos);
}

TEST(ScreenWriter, AfterInvalidateEverythingIsSentAgain) {
    WriterAfterFirstFrame w;
    w.writer.invalidate();
    const std::string bytes = w.writer.update(w.page, HIDDEN);
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[?7l\x1b[2J", 0), 0u);
    EXPECT_EQ(utf8Length(printed(bytes)), 2000u);
    EXPECT_NE(bytes.find("\x1b[?25l"), std::string::npos) << "the cursor state is sent again";
}

TEST(ScreenWriter, TheEnlargeRequestIsWrittenLineByLineAndForcesAFullRedraw) {
    WriterAfterFirstFrame w;
    // The text is broken to fit 30 columns: "Please make the terminal at" has 27 characters, and "
    // least" would make 33. With the question it fills exactly the 3 rows.
    const std::string request = w.writer.enlargeRequest(30, 3, true);
    EXPECT_NE(request.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(request.find("\x1b[1;1HPlease make the terminal at\x1b[2;1Hleast 80 x 25 (it is "
                           "30 x 3).\x1b[3;1HAre you sure? (Y/N)"),
              std::string::npos);
    // The page has not changed, but the request has overwritten the screen; a mere difference
    // would be empty and leave the request standing.
    EXPECT_EQ(utf8Length(printed(w.writer.update(w.page, HIDDEN))), 2000u);
}

}  // namespace
