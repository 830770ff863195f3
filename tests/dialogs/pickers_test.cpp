/*
 * Runs the character and colour pickers on a headless machine fed with scripted keys, and checks
 * the byte they return, the picture they draw and the page they leave behind. Both show a 32 by 8
 * grid whose first cell is at row 10, column 15. The work page is restored when a picker returns,
 * while the visible page still holds the last picture, so the screen tests read that page
 * afterwards.
 */
#include "dialogs/pickers.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/attributes.h"
#include "support/headless_fixture.h"

namespace {

using dialogs::pickCharacter;
using dialogs::pickColour;
using platform::Cell;
using platform::VISIBLE_PAGE;
using testing_support::machineWithKeys;
using testing_support::rowText;

// Rows and columns count from 1: (8, 14) is index 7 * 80 + 13 = 573.
Cell shown(const platform::Machine& m, int row, int col) {
    return m.page(VISIBLE_PAGE)[(row - 1) * 80 + col - 1];
}

struct PickCase {
    const char* keys;
    uint8_t argument;
    uint8_t result;
};

// A code is grid row * 32 + column, so Up from 5 wraps to 7 * 32 + 5 = 229. A typed character
// jumps to its own code, and in the last case Esc gives back the 65 passed in although the
// selection had moved to 113.
TEST(CharacterPicker, KeysChooseTheCode) {
    const PickCase cases[] = {
        {"<Enter>", 65, 65},
        {"<Space>", 200, 200},
        {"z<Enter>", 65, 122},
        {"<F1><Enter>", 65, 0},
        {"<Byte:219><Enter>", 0, 219},
        {"<Left><Enter>", 32, 63},  // the row wraps into itself
        {"<Right><Enter>", 63, 32},
        {"<Up><Enter>", 5, 229},
        {"<Down><Enter>", 229, 5},
        {"<Home><Enter>", 100, 0},
        {"<End><Enter>", 0, 255},
        {"<Right><Right><Down><Enter>", 0, 34},
        {"<Right><Down>q<Esc>", 65, 65},
    };
    for (const PickCase& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(pickCharacter(m, c.argument), c.result) << c.keys << " from " << int(c.argument);
    }
}

// The grid column is the foreground with blinking as 16 to 31, the row is the background. Right
// from 0x1F goes from foreground 15 to 16 on background 1, which is 0x90.
TEST(ColourPicker, KeysChooseTheAttribute) {
    const PickCase cases[] = {
        {"<Enter>", 0x9E, 0x9E},         {"<Space>", 0x1F, 0x1F},
        {"<End><Enter>", 0x00, 0xFF},    {"<Home><Enter>", 0x9E, 0x00},
        {"<Right><Enter>", 0x1F, 0x90},  // foreground 15 to 16: blinking black
        {"<Left><Enter>", 0x00, 0x8F},   // foreground 0 wraps to 31
        {"<Down><Enter>", 0x70, 0x00},   // background 7 wraps to 0
        {"<Up><Enter>", 0x0C, 0x7C},     {"z<F1>1<Enter>", 0x4E, 0x4E},  // other keys do nothing
        {"<Left><Up><Esc>", 0x9E, 0x9E},
    };
    for (const PickCase& c : cases) {
        auto m = machineWithKeys(c.keys);
        EXPECT_EQ(pickColour(m, c.argument), c.result) << c.keys << " from " << int(c.argument);
    }
}

// The selection frame around the grid cell shown at (row, col).
void expectFrameAround(const platform::Machine& m, int row, int col) {
    // Light top and left, dark right and bottom, and 0x18 on the two corners where light meets
    // dark.
    EXPECT_EQ(shown(m, row - 1, col - 1), (Cell{218, 0x19}));
    EXPECT_EQ(shown(m, row - 1, col), (Cell{196, 0x19}));
    EXPECT_EQ(shown(m, row - 1, col + 1), (Cell{191, 0x18}));
    EXPECT_EQ(shown(m, row, col - 1), (Cell{179, 0x19}));
    EXPECT_EQ(shown(m, row, col + 1), (Cell{179, 0x10}));
    EXPECT_EQ(shown(m, row + 1, col - 1), (Cell{192, 0x18}));
    EXPECT_EQ(shown(m, row + 1, col), (Cell{196, 0x10}));
    EXPECT_EQ(shown(m, row + 1, col + 1), (Cell{217, 0x10}));
}

// The centre is left out, so the selected cell is still compared with its own content.
bool inFrame(int row, int col, int frameRow, int frameCol) {
    return std::abs(row - frameRow) <= 1 && std::abs(col - frameCol) <= 1 &&
           !(row == frameRow && col == frameCol);
}

TEST(CharacterPicker, ShowsEveryCodeWithTheFrameAroundTheSelection) {
    auto m = machineWithKeys("<Enter>");
    ASSERT_EQ(pickCharacter(m, 65), 65);
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 8, 14, 19), "Select a character:");
    EXPECT_EQ(shown(m, 8, 14).attr, 0x1B);
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 8, 45, 3), " 65");
    EXPECT_EQ(shown(m, 8, 47).attr, 0x19);
    expectFrameAround(m, 12, 16);
    // Code 65 is 2 * 32 + 1, hence the frame around row 12, column 16; the eight cells under it
    // cannot show their codes.
    for (int code = 0; code < 256; ++code) {
        const int row = code / 32 + 10;
        const int col = code % 32 + 15;
        if (inFrame(row, col, 12, 16)) continue;
        EXPECT_EQ(shown(m, row, col), (Cell{static_cast<uint8_t>(code), 0x0B})) << code;
    }
    EXPECT_EQ(shown(m, 7, 12), (Cell{218, 0x19})) << "raised outer box";
    EXPECT_EQ(shown(m, 9, 14), (Cell{218, 0x10})) << "sunken inner box";
}

TEST(CharacterPicker, CodeFollowsTheSelectionAndTheFrameCoversTheBoxEdge) {
    const struct {
        const char* keys;
        const char* code;
        int row, col;
    } cases[] = {
        {"<Home>", "  0", 10, 15},
        {"<End>", "255", 17, 46},
        {"<Home><Left>", " 31", 10, 46},
        {"<Home><Up>", "224", 17, 15},
    };
    for (const auto& c : cases) {
        auto m = machineWithKeys(c.keys);
        // The keys run out while the picker is still waiting, so the exception leaves the picture
        // of the unfinished choice to be read.
        EXPECT_THROW(pickCharacter(m, 100), platform::ProgramEnd);
        EXPECT_EQ(rowText(m, VISIBLE_PAGE, 8, 45, 3), c.code) << c.keys;
        expectFrameAround(m, c.row, c.col);
    }
}

TEST(ColourPicker, ShowsEveryAttributeWithTheFrameAroundTheSelection) {
    auto m = machineWithKeys("<Enter>");
    ASSERT_EQ(pickColour(m, 0x9E), 0x9E);
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 8, 24, 15), "Select a color:");
    EXPECT_EQ(shown(m, 8, 24).attr, 0x1B);
    EXPECT_EQ(rowText(m, VISIBLE_PAGE, 8, 45, 3), "   ") << "no number";
    expectFrameAround(m, 11, 45);  // foreground 30, background 1
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (inFrame(y + 10, x + 15, 11, 45)) continue;
            EXPECT_EQ(shown(m, y + 10, x + 15), (Cell{254, platform::makeAttribute(x, y)}))
                << x << "," << y;
        }
    }
}

TEST(Pickers, PutTheCoveredScreenBack) {
    for (const bool colour : {false, true}) {
        auto m = machineWithKeys("<Right><Enter>");
        // This mark lies under the grid and the next one outside the box, so the comparison covers
        // both a cell to restore and a cell to leave alone.
        m.cell(platform::WORK_PAGE, {12, 20}) = {'#', 0x4E};
        m.cell(platform::WORK_PAGE, {3, 3}) = {'%', 0x2A};
        const platform::Page before = m.page(platform::WORK_PAGE);
        if (colour)
            pickColour(m, 7);
        else
            pickCharacter(m, 7);
        EXPECT_EQ(m.page(platform::WORK_PAGE), before) << colour;
        // The mark was written to the work page alone; seeing it here means the picker showed the
        // rest of that page along with its box.
        EXPECT_EQ(shown(m, 3, 3), (Cell{'%', 0x2A})) << "outside the box the screen stays";
    }
}

}  // namespace
