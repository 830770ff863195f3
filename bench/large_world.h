// The large world the file benchmarks share: 201 boards (the most a world holds) of mixed tiles,
// about 1500 runs each, and 40 objects with programs of 350 bytes: about 20 KB a board and 4 MB
// in all. The same every run.
#pragma once

#include <random>
#include <string>

#include "world/format/board_record.h"
#include "world/format/model.h"
#include "world/format/world_header.h"

namespace bench_world {

constexpr int BOARDS = 201;

inline world::Board largeBoard(std::mt19937& random) {
    using namespace world;
    Board board;
    const uint8_t elements[] = {EMPTY, SOLID_WALL, NORMAL_WALL, WATER};
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        board.element[cell] = elements[random() % 4];
        board.colour[cell] = static_cast<uint8_t>(random());
    }
    for (int x = 1; x <= 40; ++x) {
        std::string program;
        while (program.size() < 350) program += "#send obj" + std::to_string(random() % 100) + "\r";
        StatRecord record(statfield::HEADER_SIZE, '\0');
        setStatWord(record, statfield::PROGRAM_LENGTH, static_cast<int16_t>(program.size()));
        board.element[tileIndex(x, 1)] = OBJECT;
        attachStatAt(board, tileIndex(x, 1), x, 1, record + program);
    }
    return board;
}

inline std::string boardTitle(int index) {
    return "Board " + std::to_string(index);
}

// Every board's record, board 0 first.
inline std::vector<std::string> largeWorldRecords() {
    std::mt19937 random(6);
    std::vector<std::string> records;
    for (int i = 0; i < BOARDS; ++i)
        records.push_back(*world::encodeBoardRecord(largeBoard(random), boardTitle(i)));
    return records;
}

// The world file of those records.
inline std::string largeWorldFile(const std::vector<std::string>& records) {
    world::World header;
    header.boardCount = BOARDS;
    std::string file = world::encodeWorldHeader(header);
    for (const std::string& record : records) file += record;
    return file;
}

}  // namespace bench_world
