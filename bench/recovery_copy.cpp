// What a recovery copy costs on the large world (large_world.h, 4 MB). On the
// main thread, in the quiet pass that writes one: BM_RecoveryCopyOnTheMainThread, the whole of
// the keeper's part (the draft, the open board encoded, the records taken from the store, the
// hand-over); the other benchmarks break the copy up: making the world file's parts from the
// session, and writing ready parts as the writer's thread does, flushed to disk or left to the
// cache. Also what the keeper costs in the quiet pass after every key when nothing changed:
// the look at the world that tells a dialog's change.
#include "world/recovery_copy.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "large_world.h"
#include "platform/headless/headless_machine.h"
#include "platform/safe_write.h"
#include "shell/recovery.h"
#include "world/format/board_record.h"
#include "world/session/session.h"

namespace {

namespace fs = std::filesystem;
using namespace world;

// The large world in a session of its own, with the state folder (for the keeper's copies and
// lock) in a folder made for the run.
struct LargeWorld {
    LargeWorld() {
        std::string pattern = (fs::temp_directory_path() / "quillan-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        std::mt19937 random(6);
        s->world.boardCount = bench_world::BOARDS;
        for (int i = 0; i < bench_world::BOARDS; ++i) {
            s->world.boards[i].title = bench_world::boardTitle(i);
            s->board = bench_world::largeBoard(random);
            if (!s->store.write(i, *encodeBoardRecord(s->board, s->world.boards[i].title)))
                std::abort();  // a store that takes no record measures nothing
        }
        s->world.currentBoard = bench_world::BOARDS - 1;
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

// A change, then a quiet pass after a board switch, so that the copy is due at once: what the
// main thread spends on each copy. The writer's thread meanwhile writes the newest copy handed
// over; the run waits for it before it ends.
void BM_RecoveryCopyOnTheMainThread(benchmark::State& state) {
    LargeWorld& w = largeWorld();
    platform::HeadlessMachine m({});
    shell::RecoveryKeeper keeper;
    keeper.start(m, *w.s, fileOwner((w.folder / "LARGE.ZZT").string()), false);
    for (auto _ : state) {
        keeper.noteChange();
        keeper.noteBoardSwitch();
        keeper.passEnded(m, false);
    }
    keeper.catchUp();
    if (!fs::exists(keeper.copyPath())) state.SkipWithError("no copy was written");
    keeper.end(shell::RecoveryKeeper::Ending::DISCARD);
}
BENCHMARK(BM_RecoveryCopyOnTheMainThread)->Unit(benchmark::kMicrosecond);

// The world file's parts from the session: the header and the open board encoded, the other
// records shared with the store.
void BM_OpenWorldFileParts(benchmark::State& state) {
    const Session& s = *largeWorld().s;
    for (auto _ : state) {
        const auto world = openWorldFileParts(s);
        benchmark::DoNotOptimize(world->parts.data());
    }
}
BENCHMARK(BM_OpenWorldFileParts)->Unit(benchmark::kMicrosecond);

// Writing the copy's ready parts safely, as the writer's thread does (flushed), or left to the
// cache: the write alone, the parts made once before.
void BM_WriteRecoveryCopy(benchmark::State& state) {
    LargeWorld& w = largeWorld();
    const auto durability =
        state.range(0) != 0 ? platform::Durability::FLUSHED_TO_DISK : platform::Durability::CACHED;
    const std::string path = (w.folder / "COPY.ZZT").string();
    const WorldFileParts world = *openWorldFileParts(*w.s);
    const std::vector<std::string_view> parts = world.views();
    for (auto _ : state)
        if (const platform::Status written = platform::writeFileSafely(path, parts, durability);
            !written)
            state.SkipWithError(written.error().what.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world.joined().size()));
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
