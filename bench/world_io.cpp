// Loading and saving a large world (101 boards of about 20 KB) against the floor of moving
// the same bytes with plain file calls, in the same run: LoadWorld against LoadFloor (read the
// world file, write each board record to a fresh file in a fresh folder, as the board store
// does), SaveWorld against SaveFloor (write the world's bytes to a new file, flush it to disk
// and rename it over the old one: what a save that cannot lose the old file needs at least).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "platform/headless/headless_machine.h"
#include "world/format/board_record.h"
#include "world/format/world_header.h"
#include "world/session/session.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace world;

constexpr int BOARDS = 101;
constexpr int STATS_PER_BOARD = 40;
constexpr size_t PROGRAM_BYTES = 350;

// A board of mixed tiles (about 1500 runs) and 40 objects with programs: about 20 KB.
std::string largeBoardRecord(std::mt19937& random, int index) {
    Board board;
    const uint8_t elements[] = {EMPTY, SOLID_WALL, NORMAL_WALL, WATER};
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        board.element[cell] = elements[random() % 4];
        board.colour[cell] = static_cast<uint8_t>(random());
    }
    for (int slot = 1; slot <= STATS_PER_BOARD; ++slot) {
        StatRecord record(world::statfield::HEADER_SIZE, '\0');
        setStatByte(record, world::statfield::X, static_cast<uint8_t>(slot));
        setStatByte(record, world::statfield::Y, 1);
        std::string program;
        while (program.size() < PROGRAM_BYTES)
            program += "#send obj" + std::to_string(random() % 100) + "\r";
        setStatWord(record, world::statfield::PROGRAM_LENGTH, static_cast<int16_t>(program.size()));
        board.stats[slot] = record + program;
        board.statIndex[tileIndex(slot, 1)] = static_cast<uint8_t>(slot);
        board.element[tileIndex(slot, 1)] = OBJECT;
    }
    board.statCount = STATS_PER_BOARD;
    std::string error;
    return *encodeBoardRecord(board, "Board " + std::to_string(index));
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder holding the large world, made once for the run and made the current folder.
struct BenchFolder {
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quillan-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        fs::current_path(path);
        fs::create_directory("floor");
        std::mt19937 random(6);
        World header;
        header.boardCount = BOARDS;
        std::string file = encodeWorldHeader(header);
        for (int i = 0; i < BOARDS; ++i) {
            records.push_back(largeBoardRecord(random, i));
            file += records.back();
        }
        writeWhole("BIG.ZZT", file);
        worldBytes = file.size();
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::current_path("/", ec);
        fs::remove_all(path, ec);
    }
    fs::path path;
    std::vector<std::string> records;
    size_t worldBytes = 0;
};

BenchFolder& folder() {
    static BenchFolder instance;
    return instance;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder().worldBytes));
}

void LoadWorld(benchmark::State& state) {
    folder();
    platform::HeadlessMachine m{platform::HeadlessOptions{}};
    const auto s = std::make_unique<Session>();
    for (auto _ : state)
        if (!loadWorld(m, *s, "BIG.ZZT")) state.SkipWithError("the world did not load");
    setBytes(state);
}

// A new file holding the bytes, written with one write and closed; flushed to disk if asked.
void writeFresh(const std::string& path, const std::string& bytes, bool flush) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        (flush && fsync(fd) != 0))
        std::abort();
    close(fd);
}

// Read the world file, write each board record to a fresh file of a fresh folder, and drop
// the folder of the run before, as a load replaces the board store.
void LoadFloor(benchmark::State& state) {
    const BenchFolder& f = folder();
    int run = 0;
    for (auto _ : state) {
        const std::string bytes = readWhole("BIG.ZZT");
        const std::string store = "floor/store" + std::to_string(run++);
        fs::create_directory(store);
        size_t position = WORLD_HEADER_SIZE;
        for (int i = 0; i < BOARDS; ++i) {
            const size_t length = f.records[i].size();
            writeFresh(store + "/" + storeFileName(i), bytes.substr(position, length), false);
            position += length;
        }
        if (run > 1) fs::remove_all("floor/store" + std::to_string(run - 2));
    }
    setBytes(state);
}

void SaveWorld(benchmark::State& state) {
    folder();
    platform::HeadlessMachine m{platform::HeadlessOptions{}};
    const auto s = std::make_unique<Session>();
    if (!loadWorld(m, *s, "BIG.ZZT")) state.SkipWithError("the world did not load");
    for (auto _ : state)
        if (!saveWorld(m, *s, "OUT.ZZT")) state.SkipWithError("the world was not saved");
    setBytes(state);
}

// Write the world's bytes to a new file, flush it and put it in the old one's place.
void SaveFloor(benchmark::State& state) {
    folder();
    const std::string bytes = readWhole("BIG.ZZT");
    for (auto _ : state) {
        writeFresh("FLOOR.ZZT.new", bytes, true);
        if (rename("FLOOR.ZZT.new", "FLOOR.ZZT") != 0) std::abort();
    }
    setBytes(state);
}

BENCHMARK(LoadWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFloor)->Unit(benchmark::kMillisecond);

}  // namespace
