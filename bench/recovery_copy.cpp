// What a recovery copy costs on a large world (101 boards of about 20 KB, 2 MB in all): making
// the world file's bytes from the store and the open board, and writing them safely, flushed to
// disk or left to the cache. The editor writes the copy only in a pass without a key. Also what
// the recovery keeper costs in the quiet pass after every key when nothing changed: the look at
// the world (the draft and its fingerprint) that tells a dialog's change.
#include "world/recovery_copy.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/headless/headless_machine.h"
#include "platform/safe_write.h"
#include "shell/recovery.h"
#include "world/format/board_record.h"
#include "world/session/session.h"

namespace {

namespace fs = std::filesystem;
using namespace world;

constexpr int BOARDS = 101;

// Mixed tiles and 40 objects of 350 program bytes each.
Board largeBoard(std::mt19937& random) {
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

// The large world in a session of its own, in a folder made for the run.
struct LargeWorld {
    LargeWorld() {
        std::string pattern = (fs::temp_directory_path() / "quillan-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::mt19937 random(6);
        s->world.boardCount = BOARDS;
        for (int i = 0; i < BOARDS; ++i) {
            s->world.boards[i].title = "Board " + std::to_string(i);
            s->board = largeBoard(random);
            if (!s->store.write(i, *encodeBoardRecord(s->board, s->world.boards[i].title)))
                std::abort();  // a store that takes no record measures nothing
        }
        s->world.currentBoard = BOARDS - 1;
    }
    ~LargeWorld() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::unique_ptr<Session> s = std::make_unique<Session>();
    fs::path folder;
};

LargeWorld& largeWorld() {
    static LargeWorld instance;
    return instance;
}

void BM_EncodeOpenWorld(benchmark::State& state) {
    const Session& s = *largeWorld().s;
    std::string error;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto world = encodeOpenWorld(s);
        bytes = world->size();
        benchmark::DoNotOptimize(world->data());
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_EncodeOpenWorld)->Unit(benchmark::kMicrosecond);

void BM_WriteRecoveryCopy(benchmark::State& state) {
    LargeWorld& w = largeWorld();
    const auto durability =
        state.range(0) != 0 ? platform::Durability::FLUSHED_TO_DISK : platform::Durability::CACHED;
    const std::string path = (w.folder / "COPY.ZZT").string();
    std::string error;
    for (auto _ : state) {
        const auto world = encodeOpenWorld(*w.s);
        if (!platform::writeFileSafely(path, *world, durability))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_WriteRecoveryCopy)
    ->ArgName("flushed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A key, then a quiet pass: the keeper looks at the world and finds nothing to write.
void BM_QuietPassAfterAKey(benchmark::State& state) {
    LargeWorld& w = largeWorld();
    setenv("XDG_STATE_HOME", (w.folder / "state").c_str(), 1);  // the lock goes there
    platform::HeadlessMachine m({});
    shell::RecoveryKeeper keeper;
    keeper.start(m, *w.s, fileOwner((w.folder / "LARGE.ZZT").string()), false);
    for (auto _ : state) {
        keeper.passEnded(m, true);
        keeper.passEnded(m, false);
    }
    if (fs::exists(keeper.copyPath())) state.SkipWithError("a copy was written: something changed");
    keeper.end(shell::RecoveryKeeper::Ending::DISCARD);
}
BENCHMARK(BM_QuietPassAfterAKey)->Unit(benchmark::kMicrosecond);

}  // namespace
