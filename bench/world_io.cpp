// Loading and saving the large world (large_world.h, 4 MB) against the floor of moving
// the same bytes with plain file calls, in the same run: LoadWorld against LoadFloor (one read()
// of the world file, then each board record written from that buffer to a new file of a new
// folder, the folder of the load before removed: what the board store needs at least),
// SaveWorld against SaveFloor (the world's bytes written to a new file with one write, flushed
// to disk and renamed over the old one: what a save that cannot lose the old file needs at
// least; and with the folder flushed after the rename, as a save does so that the new file is
// there after a crash). SaveBesideFloor takes the two in turn for their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "large_world.h"
#include "platform/headless/headless_machine.h"
#include "world/format/board_record.h"
#include "world/format/world_header.h"
#include "world/session/session.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace world;

using bench_world::BOARDS;

// The file's bytes, with one read().
std::string readWhole(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) std::abort();
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    if (read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    close(fd);
    return bytes;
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
        const std::string file = bench_world::largeWorldFile(records);
        writeWhole("BIG.ZZT", file);
        worldBytes = file.size();
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::current_path("/", ec);
        fs::remove_all(path, ec);
    }
    fs::path path;
    std::vector<std::string> records = bench_world::largeWorldRecords();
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
void writeFresh(const std::string& path, std::string_view bytes, bool flush) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        (flush && fsync(fd) != 0))
        std::abort();
    close(fd);
}

// Read the world file, write each board record from it to a new file of a new folder, and
// drop the folder of the run before, as a load replaces the board store.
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
            writeFresh(store + "/" + storeFileName(i),
                       std::string_view(bytes).substr(position, length), false);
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

// The floor's write of the world's bytes: a new file, flushed and put in the old one's place;
// with `flushFolder`, the folder flushed too, so that the new name is on disk as well (a save
// does).
void floorSave(const std::string& bytes, bool flushFolder) {
    writeFresh("FLOOR.ZZT.new", bytes, true);
    if (rename("FLOOR.ZZT.new", "FLOOR.ZZT") != 0) std::abort();
    if (!flushFolder) return;
    const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) std::abort();
    close(fd);
}

void SaveFloor(benchmark::State& state) {
    folder();
    const std::string bytes = readWhole("BIG.ZZT");
    for (auto _ : state) floorSave(bytes, state.range(0) != 0);
    setBytes(state);
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A save and the floor's write of the same bytes in turn, which of them first alternating, each
// timed alone: a shared disk whose speed drifts from one benchmark to the next weighs on both
// alike. "save_per_floor" is the median save over the median floor write.
void SaveBesideFloor(benchmark::State& state) {
    folder();
    platform::HeadlessMachine m{platform::HeadlessOptions{}};
    const auto s = std::make_unique<Session>();
    if (!loadWorld(m, *s, "BIG.ZZT")) state.SkipWithError("the world did not load");
    const std::string bytes = readWhole("BIG.ZZT");
    const bool flushFolder = state.range(0) != 0;
    using Clock = std::chrono::steady_clock;
    std::vector<double> saves;
    std::vector<double> floors;
    for (auto _ : state) {
        const bool saveFirst = saves.size() % 2 == 0;
        for (const bool saving : {saveFirst, !saveFirst}) {
            const Clock::time_point start = Clock::now();
            if (saving && !saveWorld(m, *s, "OUT.ZZT"))
                state.SkipWithError("the world was not saved");
            if (!saving) floorSave(bytes, flushFolder);
            const std::chrono::duration<double, std::milli> took = Clock::now() - start;
            (saving ? saves : floors).push_back(took.count());
        }
    }
    state.counters["save_ms"] = median(saves);
    state.counters["floor_ms"] = median(floors);
    state.counters["save_per_floor"] = median(saves) / median(floors);
}

BENCHMARK(LoadWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFloor)->ArgName("folder_flushed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBesideFloor)
    ->ArgName("folder_flushed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
