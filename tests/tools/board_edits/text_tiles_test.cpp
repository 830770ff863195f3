// The text element F4 types with, from the current colour.
#include "tools/board_edits/text_tiles.h"

#include <gtest/gtest.h>

namespace {

TEST(TextElement, ComesFromTheCurrentColoursBackground) {
    const struct {
        uint8_t colour;
        uint8_t element;
    } cases[] = {{0x1F, 47}, {0x2F, 48}, {0x3F, 49}, {0x4F, 50}, {0x5F, 51}, {0x6F, 52},
                 {0x0F, 53}, {0x7F, 53}, {0x9F, 55}, {0xFF, 61}, {0x8F, 54}, {0x00, 53}};
    for (const auto& c : cases)
        EXPECT_EQ(tools::textElementFor(c.colour), c.element) << int(c.colour);
}

}  // namespace
