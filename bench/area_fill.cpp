// What a user waits for after X, Alt+X and F on a whole board: the region search, the fill
// and the key's whole command, board redraw included. All on an empty board of 1500 tiles.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/headless_machine.h"
#include "shell/command_table.h"
#include "tools/board_edits/fade_fill.h"
#include "tools/board_edits/fade_patterns.h"
#include "tools/board_edits/flood_fill.h"
#include "world/session/session.h"

namespace {

using namespace world;

// A board with no tile set at all, not even the player: one region of all 1500 tiles.
std::unique_ptr<Session> emptyBoardSession() {
    auto s = std::make_unique<Session>();
    newWorld(s->world, s->board);
    removeStatAt(s->board, tileIndex(30, 13));
    s->board.element[tileIndex(30, 13)] = EMPTY;
    s->board.colour[tileIndex(30, 13)] = 0;
    s->editor.x = 1;
    s->editor.y = 1;
    return s;
}

platform::HeadlessMachine idleMachine() {
    platform::HeadlessOptions options;
    options.script.steps.push_back(platform::ScriptStep{platform::Key{}, 1L << 40});
    return platform::HeadlessMachine(std::move(options));
}

void BM_FloodRegionOfTheWholeBoard(benchmark::State& state) {
    const auto s = emptyBoardSession();
    for (auto _ : state) benchmark::DoNotOptimize(tools::floodRegion(s->board, 1, 1));
    state.counters["tiles"] = BOARD_CELLS;
}
BENCHMARK(BM_FloodRegionOfTheWholeBoard);

// Each pass fills all 1500 tiles: Solid wall and Empty in turn, so the region stays whole.
void BM_FloodFillTheWholeBoard(benchmark::State& state) {
    const auto s = emptyBoardSession();
    int pass = 0;
    for (auto _ : state) {
        s->editor.pattern = pass++ % 2 == 0 ? 0 : 4;
        tools::floodFill(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloodFillTheWholeBoard);

// The X key as the main loop runs it: the fill, then the whole board redrawn.
void BM_FloodFillKeyWithItsRedraw(benchmark::State& state) {
    auto m = idleMachine();
    const auto s = emptyBoardSession();
    shell::LoopState loop{tools::RandomSource(1)};
    const shell::Command* command = shell::findCommand(platform::charKey('x'));
    int pass = 0;
    for (auto _ : state) {
        s->editor.pattern = pass++ % 2 == 0 ? 0 : 4;
        shell::CommandCall call{m, *s, loop, platform::charKey('x')};
        shell::runCommand(call, *command);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloodFillKeyWithItsRedraw);

void BM_PatternFadeOfTheWholeBoard(benchmark::State& state) {
    const auto s = emptyBoardSession();
    const tools::FadeLibrary library = tools::readFadeLibrary();
    const tools::FadePattern& pattern =
        library.fileCount() > 0 ? library.patterns[1] : library.patterns[0];
    tools::RandomSource random(1);
    for (auto _ : state) {
        tools::patternFill(*s, {{1, 1, BOARD_WIDTH, BOARD_HEIGHT}}, pattern, 9, random);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PatternFadeOfTheWholeBoard);

void BM_SpeckleOfTheWholeBoard(benchmark::State& state) {
    const auto s = emptyBoardSession();
    tools::RandomSource random(1);
    for (auto _ : state) {
        tools::speckleFill(*s, {{1, 1, BOARD_WIDTH, BOARD_HEIGHT}}, 32, random);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpeckleOfTheWholeBoard);

}  // namespace
