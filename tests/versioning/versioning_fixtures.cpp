/*
 * Carries worlds between their file bytes and the content that the tests change. The sample goes
 * from board specs through the world builder to a file, and from there through the parser to
 * content; fileOf goes the other way. A failed parse or write is reported by an expectation, which
 * does not stop the test, and an empty value is returned.
 */
#include "versioning_fixtures.h"

#include <gtest/gtest.h>

#include "support/world_builder.h"
#include "world/format/world_file.h"

namespace versioning_test {

using namespace testing_support;

versioning::WorldContent contentOfFile(const std::string& bytes) {
    const world::Parsed<world::ParsedWorld> parsed = world::parseWorldFile(bytes, "W.ZZT");
    EXPECT_TRUE(parsed && parsed->isWhole());
    if (!parsed) return {};
    return versioning::contentOf(*parsed);
}

std::string sampleWorld() {
    BoardSpec title;
    title.title = "Title screen";
    BoardSpec hall;
    hall.title = "Hall";
    // The object at (10, 5), the scroll at (20, 8), the player at (30, 13).
    hall.runs = {{249, 0, 0}, {1, 36, 0x0F}, {189, 0, 0}, {1, 10, 0x0F}, {255, 0, 0},
                 {54, 0, 0},  {1, 4, 0x1F},  {255, 0, 0}, {255, 0, 0},   {240, 0, 0}};
    // The player takes slot 1, the object 2 and the scroll 3. The runs put their tiles to match:
    // 249 empty tiles leave the object in cell 250 = 4 * 60 + 10, which is (10, 5).
    hall.stats = {statRecord(30, 13), statRecord(10, 5, "@Guard\r#end\r:touch\rHello!\r#end\r"),
                  statRecord(20, 8, "A scroll.\r")};
    BoardSpec cave;
    cave.title = "Cave";
    cave.runs = uniformRuns(world::WATER, 0x1F);
    WorldSpec spec;
    spec.name = "SAMPLE";
    return worldFile(spec, {boardRecord(title), boardRecord(hall), boardRecord(cave)});
}

versioning::WorldContent sampleContent() {
    return contentOfFile(sampleWorld());
}

void setTile(versioning::BoardContent& board, int x, int y, uint8_t element, uint8_t colour) {
    // Changes the tile alone: the stats and the index from tiles to stats stay as they are.
    const int cell = world::tileIndex(x, y);
    board.board.element[cell] = element;
    board.board.colour[cell] = colour;
}

std::string fileOf(const versioning::WorldContent& content) {
    const auto bytes = versioning::worldFileOf(content);
    EXPECT_TRUE(bytes) << bytes.error().what;
    return bytes.value_or("");
}

}  // namespace versioning_test
