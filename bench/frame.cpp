// What a user feels while drawing: one main-loop frame, and a whole-board redraw.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_machine.h"
#include "shell/main_loop.h"
#include "shell/renderer.h"
#include "world/session.h"

namespace {

// A busy board: every tile a different neighbour, Lines to join and objects with stats.
void fillBoard(world::Session& s) {
    using namespace world;
    newWorld(s.world, s.board);
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        if (s.board.statIndex[cell] == PLAYER_SLOT) continue;
        s.board.element[cell] = static_cast<uint8_t>(cell % 3 == 0 ? LINE : cell % 47);
        s.board.colour[cell] = static_cast<uint8_t>(cell % 256);
    }
}

platform::HeadlessMachine endlessMachine() {
    platform::HeadlessOptions options;
    options.script.steps.push_back(
        platform::ScriptStep{platform::Key{}, 1L << 40});  // no key, ever
    return platform::HeadlessMachine(std::move(options));
}

void BM_Frame(benchmark::State& state) {
    auto m = endlessMachine();
    world::Session s;
    fillBoard(s);
    shell::drawWholeBoard(m, s);
    shell::LoopState loop{tools::RandomSource(1)};
    for (auto _ : state) benchmark::DoNotOptimize(shell::runFrame(m, s, loop));
}
BENCHMARK(BM_Frame);

void BM_WholeBoardRedraw(benchmark::State& state) {
    auto m = endlessMachine();
    world::Session s;
    fillBoard(s);
    for (auto _ : state) {
        shell::drawWholeBoard(m, s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeBoardRedraw);

}  // namespace
