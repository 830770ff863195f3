// What the world map costs for a world of 201 boards of about 1500 tile runs and 40 objects,
// 8 of them passages: reading every board's exits and passages from its record's outline
// (LinksFromOutlines) beside decoding every board whole for the same (LinksFromWholeBoards),
// in the same run; and laying the boards out (LayOut) on a grid joined as neighbours.
#include <benchmark/benchmark.h>

#include <random>

#include "world/format/board_record.h"
#include "world_map/board_links.h"
#include "world_map/world_layout.h"

namespace {

using namespace world;

// Board numbers go into single bytes as exits and passage targets, so the highest, 200 here, must
// not pass 255.
constexpr int BOARDS = 201;
// A stat's slot number is also its x in row 1, so this count must stay within the board's width.
constexpr int STATS_PER_BOARD = 40;
constexpr int PASSAGES_PER_BOARD = 8;
constexpr int ACROSS = 15;

// Builds one board's encoded record. The draws from random come in a fixed order, so adding or
// moving one changes this board and every later one.
std::string boardRecord(std::mt19937& random, int index) {
    Board board;
    const uint8_t elements[] = {EMPTY, SOLID_WALL, NORMAL_WALL, WATER};
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        board.element[cell] = elements[random() % 4];
        // With 4 elements and 256 colours, a tile matches the one before it about once in 1024, so
        // nearly every tile becomes a run of its own.
        board.colour[cell] = static_cast<uint8_t>(random());
    }
    for (int slot = 1; slot <= STATS_PER_BOARD; ++slot) {
        StatRecord record(statfield::HEADER_SIZE, '\0');
        setStatByte(record, statfield::X, static_cast<uint8_t>(slot));
        setStatByte(record, statfield::Y, 1);
        // The remainder keeps the target among the world's boards, 0 to 200.
        setStatByte(record, statfield::P3, static_cast<uint8_t>(random() % BOARDS));
        std::string program = slot > PASSAGES_PER_BOARD ? "@guard\r#end\r" : "";
        // The length word must equal the bytes appended below: 12 for the guard's program, 0 for a
        // passage.
        setStatWord(record, statfield::PROGRAM_LENGTH, static_cast<int16_t>(program.size()));
        board.stats[slot] = record + program;
        board.statIndex[tileIndex(slot, 1)] = static_cast<uint8_t>(slot);
        // Only the element is replaced; the random colour drawn above stays and becomes the
        // passage's colour in the links.
        board.element[tileIndex(slot, 1)] = slot > PASSAGES_PER_BOARD ? OBJECT : PASSAGE;
    }
    board.statCount = STATS_PER_BOARD;
    const auto neighbour = [&](int step, bool inside) {
        return static_cast<uint8_t>(inside ? index + step : 0);
    };
    // Rows of 15 start at board 1. Board 16 gets 1 and 31 from the first two, 0 from the third
    // since 16 % 15 is 1, and 17 from the last; board 15 ends its row, so its last exit is 0.
    board.settings.exits = {neighbour(-ACROSS, index > ACROSS),
                            neighbour(ACROSS, index + ACROSS < BOARDS),
                            neighbour(-1, index % ACROSS != 1), neighbour(1, index % ACROSS != 0)};
    return *encodeBoardRecord(board, "Board " + std::to_string(index));
}

// The records are built on the first call and kept, and the fixed seed makes them the same in
// every run, so all the benchmarks here work on identical boards.
const std::vector<std::string>& world() {
    static const std::vector<std::string> records = [] {
        std::mt19937 random(34);
        std::vector<std::string> all;
        for (int index = 0; index < BOARDS; ++index) all.push_back(boardRecord(random, index));
        return all;
    }();
    return records;
}

void LinksFromOutlines(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<world_map::BoardLinks> links;
        for (const std::string& record : world())
            links.push_back(world_map::readBoardLinks(record));
        // Marks the result as used, so the compiler cannot drop the work that made it.
        benchmark::DoNotOptimize(links);
    }
}
BENCHMARK(LinksFromOutlines)->Unit(benchmark::kMillisecond);

// The same links as a reader that decodes each board whole would find them.
void LinksFromWholeBoards(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<world_map::BoardLinks> links;
        for (const std::string& record : world()) {
            const Parsed<DecodedBoard> decoded = decodeBoardRecord(record);
            world_map::BoardLinks board;
            board.readable = true;
            board.exits = decoded->board.settings.exits;
            // statCount leaves out slot 0, so the last slot is statCount itself and the bound is
            // inclusive.
            for (int slot = 1; slot <= decoded->board.statCount; ++slot) {
                const StatRecord& stat = *decoded->board.stats[slot];
                const int x = statByte(stat, statfield::X);
                const int y = statByte(stat, statfield::Y);
                // The tile under a stat decides whether it is a passage, not the stat's own bytes:
                // of the 40 stats here, slots 1 to 8 pass.
                if (decoded->board.element[tileIndex(x, y)] == PASSAGE)
                    board.passages.push_back({x, y, decoded->board.colour[tileIndex(x, y)],
                                              statByte(stat, statfield::P3)});
            }
            links.push_back(std::move(board));
        }
        benchmark::DoNotOptimize(links);
    }
}
BENCHMARK(LinksFromWholeBoards)->Unit(benchmark::kMillisecond);

// The links are read before the loop, so only the layout itself is timed.
void LayOut(benchmark::State& state) {
    std::vector<world_map::BoardLinks> links;
    for (const std::string& record : world()) links.push_back(world_map::readBoardLinks(record));
    for (auto _ : state) benchmark::DoNotOptimize(world_map::layOutWorld(links, 1));
}
BENCHMARK(LayOut)->Unit(benchmark::kMicrosecond);

}  // namespace
