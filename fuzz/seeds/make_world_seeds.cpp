// Writes real-sized multi-board worlds into a folder, for seeding the world reader's fuzz
// target: worlds of up to 100 boards with walls, text, objects and their programs, made by the
// tests' world builder. They are made afresh for each fuzzing run rather than kept.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/world_builder.h"

namespace {

using namespace testing_support;

// A board drawn the way worlds are: rows of walls and text between open floor, and a few
// objects with programs.
std::string sampleBoard(std::mt19937& random, int index) {
    BoardSpec spec;
    spec.title = "Board " + std::to_string(index);
    spec.runs.clear();
    int tiles = 0;
    while (tiles < 1500) {
        const int count = std::min<int>(1 + static_cast<int>(random() % 60), 1500 - tiles);
        const uint8_t elements[] = {0, 0, 0, 21, 22, 23, 19, 20, 53, 7, 5};
        const uint8_t element = elements[random() % std::size(elements)];
        spec.runs.push_back(
            {static_cast<uint8_t>(count), element,
             static_cast<uint8_t>(element == 53 ? 'A' + random() % 26 : random() % 256)});
        tiles += count;
    }
    spec.exits = {static_cast<uint8_t>(random() % 100), 0, static_cast<uint8_t>(index % 7), 0};
    spec.stats = {statRecord(30, 13)};
    const int objects = static_cast<int>(random() % 8);
    for (int i = 0; i < objects; ++i) {
        std::string program = "@Guard " + std::to_string(i) + "\r:touch\r";
        const int lines = static_cast<int>(random() % 30);
        for (int line = 0; line < lines; ++line)
            program += line % 3 == 0 ? "#if blocked n #walk s\r" : "Hello, traveller.\r";
        program += "#end\r";
        spec.stats.push_back(statRecord(static_cast<uint8_t>(1 + random() % 60),
                                        static_cast<uint8_t>(1 + random() % 25), program));
    }
    if (random() % 4 == 0) spec.stats.push_back(statRecord(0, 0));  // a stat off the grid
    return boardRecord(spec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_world_seeds FOLDER\n");
        return 2;
    }
    std::mt19937 random(2024);
    const int sizes[] = {1, 2, 5, 12, 34, 60, 100, 100};
    int number = 0;
    for (const int boards : sizes) {
        std::vector<std::string> records;
        for (int i = 0; i < boards; ++i) records.push_back(sampleBoard(random, i));
        WorldSpec spec;
        spec.name = "SEED" + std::to_string(number);
        spec.startingBoard = static_cast<int16_t>(boards / 2);
        const std::string path = std::string(argv[1]) + "/world-" + std::to_string(boards) +
                                 "-boards-" + std::to_string(number++) + ".zzt";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string file = worldFile(spec, records);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %zu bytes\n", path.c_str(), file.size());
    }
    return 0;
}
