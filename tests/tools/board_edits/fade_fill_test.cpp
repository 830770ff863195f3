/*
 * Checks the two board fills, patternFill and speckleFill, and the two helpers that turn a picture
 * cell into a tile and a place in an area into a picture cell. The fill tests start from a new
 * session, set the drawing colour or pattern where it matters, run one fill over an area given as
 * left, top, width and height, and then read the board's cells. Random sources are seeded with
 * fixed numbers, so a failure can be repeated. The helpers are tested first because the expected
 * results of the pattern tests are worked out from their rules.
 */
#include "tools/board_edits/fade_fill.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace world;
using testing::ElementsAreArray;
using tools::BoardArea;
using tools::FadePattern;
using tools::FadeTarget;
using tools::PictureTile;
using tools::RandomSource;

// A pattern whose picture cell (i, j) is chosen by `shade(i, j)`.
template <typename Shade>
FadePattern patternOf(Shade shade) {
    // The rows start empty and grow by one character for each i, so i has to be the inner loop:
    // cell (i, j) ends up as character i - 1 of row j - 1.
    FadePattern pattern{std::string(20, ' '), {}};
    for (int j = 1; j <= 10; ++j)
        for (int i = 1; i <= 10; ++i) pattern.rows[j - 1] += static_cast<char>(shade(i, j));
    return pattern;
}

// A session on a new world: only the player, in the middle of the board.
struct NewSession : Session {
    NewSession() { newWorld(world, board); }
};

// A blank shows only its background, so it becomes a solid wall in the background's hue: 0x1E
// gives 0x01. 0xCF gives 0x04 and not 0x0C, as the top bit is dropped. A character that is neither
// a shade nor a blank leaves an Empty tile of colour 0, whatever the colour passed in.
TEST(PictureTile, EachShadeGivesItsWall) {
    const struct {
        uint8_t picture;
        uint8_t colour;
        PictureTile tile;
    } cases[] = {
        {219, 0x1E, {SOLID_WALL, 0x1E}},
        {178, 0x1E, {NORMAL_WALL, 0x1E}},
        {177, 0x1E, {BREAKABLE_WALL, 0x1E}},
        {176, 0x1E, {WATER, 0x1E}},
        {' ', 0x1E, {SOLID_WALL, 0x01}},
        {' ', 0xCF, {SOLID_WALL, 0x04}},
        {' ', 0x0F, {SOLID_WALL, 0x00}},
        {'x', 0x1E, {EMPTY, 0}},
        {0, 0x1E, {EMPTY, 0}},
    };
    for (const auto& c : cases) {
        const PictureTile tile = tools::pictureTile(c.picture, c.colour);
        // The casts make the message show numbers; a uint8_t would be printed as a character.
        EXPECT_EQ(tile.element, c.tile.element) << int(c.picture) << " in " << int(c.colour);
        EXPECT_EQ(tile.colour, c.tile.colour) << int(c.picture) << " in " << int(c.colour);
    }
}

// The expected values are i * 10 / length + 0.5, with halves rounded to the even number. At length
// 10, tile 1 gives 1.5 and tile 2 gives 2.5, and both become 2, so odd cells are not sampled at
// that length.
TEST(PicturePosition, HalvesGoToTheEvenNeighbour) {
    std::vector<int> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back(tools::picturePosition(i, 10));
    EXPECT_THAT(ten, ElementsAreArray({2, 2, 4, 4, 6, 6, 8, 8, 10, 10}));
    EXPECT_EQ(tools::picturePosition(1, 1), 10) << "a single tile samples the last cell";
    std::vector<int> four;
    for (int i = 1; i <= 4; ++i) four.push_back(tools::picturePosition(i, 4));
    EXPECT_THAT(four, ElementsAreArray({3, 6, 8, 10}));  // 3.0, 5.5 → 6, 8.0, 10.5 → 10
    std::vector<int> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(tools::picturePosition(i, 20));
    EXPECT_THAT(twenty,
                ElementsAreArray({1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8, 8, 8, 9, 10, 10, 10}));
}

TEST(PicturePosition, EveryLengthStaysInThePicture) {
    for (int length = 1; length <= BOARD_WIDTH; ++length) {
        // Starting at 1 lets the first comparison check the lower bound of the picture as well as
        // the order.
        int previous = 1;
        for (int i = 1; i <= length; ++i) {
            const int position = tools::picturePosition(i, length);
            ASSERT_GE(position, previous) << i << " of " << length;
            ASSERT_LE(position, 10) << i << " of " << length;
            previous = position;
        }
        EXPECT_EQ(previous, 10) << "the last tile samples the last cell, length " << length;
    }
}

TEST(PatternFill, WithoutJitterEachTileTakesItsScaledPictureCell) {
    // Odd picture rows and columns hold a character that leaves an Empty tile: a 10 × 10 area
    // must sample only even ones.
    const uint8_t walls[] = {219, 178, 177, 176};
    // The shade changes from one even cell to the next along both axes, so a sample taken one step
    // off shows up as another wall.
    const FadePattern pattern = patternOf([&](int i, int j) -> uint8_t {
        if (i % 2 == 1 || j % 2 == 1) return '.';
        return walls[(i / 2 + j / 2) % 4];
    });
    NewSession s;
    s.editor.colour = 0x1E;
    RandomSource random(7);
    tools::patternFill(s, {{11, 3, 10, 10}}, pattern, 0, random);
    const int positions[] = {2, 2, 4, 4, 6, 6, 8, 8, 10, 10};
    for (int c = 1; c <= 10; ++c) {
        for (int r = 1; r <= 10; ++r) {
            // For c = 3 and r = 1 the positions are 4 and 2, so the index is 2 + 1 = 3 and the
            // wall is Water.
            const PictureTile expected =
                tools::pictureTile(walls[(positions[c - 1] / 2 + positions[r - 1] / 2) % 4], 0x1E);
            const int cell = tileIndex(10 + c, 2 + r);
            EXPECT_EQ(s.board.element[cell], expected.element) << c << "," << r;
            EXPECT_EQ(s.board.colour[cell], 0x1E) << c << "," << r;
        }
    }
    EXPECT_EQ(s.board.element[tileIndex(10, 3)], EMPTY) << "outside the area";
    EXPECT_EQ(s.board.element[tileIndex(21, 12)], EMPTY) << "outside the area";
    // The fill leaves the cursor on the last tile of the area: 11 + 10 - 1 = 20 and 3 + 10 - 1 =
    // 12.
    EXPECT_EQ(s.editor.x, 20);
    EXPECT_EQ(s.editor.y, 12);
}

TEST(PatternFill, ASingleTileSamplesTheLastPictureCell) {
    const FadePattern pattern =
        patternOf([](int i, int j) -> uint8_t { return i == 10 && j == 10 ? 177 : 219; });
    NewSession s;
    RandomSource random(1);
    tools::patternFill(s, {{5, 5, 1, 1}}, pattern, 0, random);
    EXPECT_EQ(s.board.element[tileIndex(5, 5)], BREAKABLE_WALL);
}

TEST(PatternFill, BlanksMakeWallsOfTheBackgroundHueAndStatsGoButThePlayerStays) {
    const FadePattern blank = patternOf([](int, int) -> uint8_t { return ' '; });
    NewSession s;
    s.editor.colour = 0x1E;
    const int objectCell = tileIndex(29, 13);
    s.board.element[objectCell] = OBJECT;
    attachStatAt(s.board, objectCell, 29, 13, StatRecord(world::statfield::HEADER_SIZE, '\0'));
    RandomSource random(3);
    // The area covers columns 28 to 32 and rows 12 to 14, so it holds both the object and the
    // player. The jitter of 4 cannot change the outcome, since the picture is the same everywhere.
    tools::patternFill(s, {{28, 12, 5, 3}}, blank, 4, random);
    EXPECT_EQ(s.board.element[objectCell], SOLID_WALL);
    EXPECT_EQ(s.board.colour[objectCell], 0x01);
    EXPECT_EQ(s.board.statIndex[objectCell], 0);
    EXPECT_EQ(s.board.statCount, 1);
    EXPECT_EQ(s.board.element[tileIndex(30, 13)], PLAYER);
    EXPECT_EQ(s.board.statIndex[tileIndex(30, 13)], PLAYER_SLOT);
}

// Where a tile can sample from: within ± factor of its own place, clamped to the area.
TEST(PatternFill, JitterReachesAsFarAsTheFactorAndNoFurther) {
    // Only the last picture column is solid; a 10-wide area samples it from column 9 on.
    const FadePattern eastEdge =
        patternOf([](int i, int) -> uint8_t { return i == 10 ? 219 : 176; });
    // Two columns are solid here because the area samples only even ones: its columns 1 and 2 both
    // read picture column 2.
    const FadePattern westEdge =
        patternOf([](int i, int) -> uint8_t { return i <= 2 ? 219 : 176; });
    constexpr int FACTOR = 3;
    RandomSource random(12345);
    bool reachedEast[11] = {};
    bool reachedWest[11] = {};
    // Jitter is random, so one fill may miss the farthest reach. Forty runs of 20 rows give each
    // column 800 tries, and the flags gather what any of them reached. The source is made outside
    // the loop so that the runs do not start from the same seed.
    for (int run = 0; run < 40; ++run) {
        NewSession s;
        tools::patternFill(s, {{1, 1, 10, 20}}, eastEdge, FACTOR, random);
        NewSession w;
        tools::patternFill(w, {{1, 1, 10, 20}}, westEdge, FACTOR, random);
        for (int c = 1; c <= 10; ++c)
            for (int r = 1; r <= 20; ++r) {
                reachedEast[c] |= s.board.element[tileIndex(c, r)] == SOLID_WALL;
                reachedWest[c] |= w.board.element[tileIndex(c, r)] == SOLID_WALL;
            }
    }
    for (int c = 1; c <= 10; ++c) {
        // With a factor of 3, column 6 can just reach 9 and column 5 cannot. To the west, column 5
        // can just reach 2 and column 6 cannot.
        EXPECT_EQ(reachedEast[c], c + FACTOR >= 9) << "column " << c << " sampling east";
        EXPECT_EQ(reachedWest[c], c - FACTOR <= 2) << "column " << c << " sampling west";
    }
}

TEST(PatternFill, InARegionOnlyItsTilesChange) {
    const FadePattern solid = patternOf([](int, int) -> uint8_t { return 219; });
    NewSession s;
    tools::Region region;
    // Three tiles in an L leave (5, 6) inside the bounding box but out of the region. The list and
    // the member set are filled together so that they name the same tiles.
    for (const auto& [x, y] : {std::pair{5, 5}, {6, 5}, {6, 6}}) {
        region.tiles.push_back({x, y});
        region.member.set(static_cast<size_t>(tileIndex(x, y)));
    }
    RandomSource random(5);
    tools::patternFill(s, {region.boundingBox(), &region}, solid, 0, random);
    EXPECT_EQ(s.board.element[tileIndex(5, 5)], SOLID_WALL);
    EXPECT_EQ(s.board.element[tileIndex(6, 6)], SOLID_WALL);
    EXPECT_EQ(s.board.element[tileIndex(5, 6)], EMPTY) << "in the bounding box, not the region";
}

// Counts over the whole board, so a wall plotted outside the area would be counted too.
int solidTiles(const Session& s) {
    int count = 0;
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) count += s.board.element[cell] == SOLID_WALL;
    return count;
}

// Density is in 64ths: 0 plots nothing and 64 plots every tile. At 32 about 200 of the 400 are
// expected, and the limits lie five standard deviations of 10 away; at 1 about 6 are expected. The
// area stays clear of the player at (30, 13), who would keep a tile from being plotted.
TEST(SpeckleFill, DensityIsTheShareOfTilesPlotted) {
    const struct {
        int density;
        int least, most;  // solid tiles of the 400 in the area
    } cases[] = {{0, 0, 0}, {64, 400, 400}, {32, 150, 250}, {1, 0, 25}};
    for (const auto& c : cases) {
        NewSession s;
        RandomSource random(99);
        tools::speckleFill(s, {{1, 1, 20, 20}}, c.density, random);
        EXPECT_GE(solidTiles(s), c.least) << "density " << c.density;
        EXPECT_LE(solidTiles(s), c.most) << "density " << c.density;
        EXPECT_FALSE(s.editor.drawMode) << "draw mode is put back";
    }
}

TEST(SpeckleFill, PlotsKeepThePlayerAndTheCurrentPatternsRules) {
    NewSession s;
    s.editor.pattern = 3;  // Water
    s.editor.colour = 0x19;
    RandomSource random(4);
    // Full density makes the result certain for each tile. The area spans columns 25 to 34 and
    // rows 10 to 15, so the checks below take two opposite corners, the player inside it and the
    // first tile beyond its right edge.
    tools::speckleFill(s, {{25, 10, 10, 6}}, 64, random);
    EXPECT_EQ(s.board.element[tileIndex(30, 13)], PLAYER);
    EXPECT_EQ(s.board.element[tileIndex(25, 10)], WATER);
    EXPECT_EQ(s.board.colour[tileIndex(34, 15)], 0x19);
    EXPECT_EQ(s.board.element[tileIndex(35, 15)], EMPTY);
}

}  // namespace
