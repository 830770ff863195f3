// What undo costs a user: the Space key and a whole-board fill, each the whole command with its
// step recorded against the same command without the hooks that record it; and undoing the
// fill, alone and as the Ctrl+Z key with its redraw. Figures in microseconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_view/renderer.h"
#include "platform/headless/headless_machine.h"
#include "shell/command_table.h"
#include "world/session/session.h"

namespace {

using namespace world;

// A board of mixed tiles and 60 objects with programs, the cursor away from the player.
std::unique_ptr<Session> busySession() {
    auto s = std::make_unique<Session>();
    newWorld(s->world, s->board);
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        if (s->board.statIndex[cell] == PLAYER_SLOT) continue;
        s->board.element[cell] = static_cast<uint8_t>(cell % 5 == 0 ? SOLID_WALL : EMPTY);
        s->board.colour[cell] = static_cast<uint8_t>(cell % 5 == 0 ? 0x0E : 0);
    }
    for (int x = 1; x <= 60; ++x) {
        StatRecord record(statfield::HEADER_SIZE, '\0');
        const std::string program = "@object" + std::to_string(x) + "\r#end\r";
        setStatWord(record, statfield::PROGRAM_LENGTH, static_cast<int16_t>(program.size()));
        s->board.element[tileIndex(x, 25)] = OBJECT;
        attachStatAt(s->board, tileIndex(x, 25), x, 25, record + program);
    }
    s->editor.x = 10;
    s->editor.y = 10;
    return s;
}

platform::HeadlessMachine idleMachine() {
    platform::HeadlessOptions options;
    options.script.steps.push_back(platform::ScriptStep{platform::Key{}, 1L << 40});
    return platform::HeadlessMachine(std::move(options));
}

const shell::Command& commandOf(const platform::Key& key) {
    return *shell::findCommand(key);
}

// The command as the main loop runs it, its step recorded, or, not recording, the same command
// without the hooks around it: its own work and the redraw it names, as it ran before undo.
void runCommand(shell::CommandCall& call, const shell::Command& command, bool recording) {
    if (recording) {
        shell::runCommand(call, command);
        return;
    }
    command.run(call);
    if (command.redraw == shell::Redraw::WHOLE_BOARD) board_view::drawWholeBoard(call.m, call.s);
}

// Space on one cell, plotting and erasing it in turn.
void BM_SpaceKey(benchmark::State& state) {
    auto m = idleMachine();
    const auto s = busySession();
    shell::LoopState loop{tools::RandomSource(1)};
    const bool recording = state.range(0) != 0;
    const shell::Command& space = commandOf(platform::charKey(' '));
    for (auto _ : state) {
        shell::CommandCall call{m, *s, loop, platform::charKey(' ')};
        runCommand(call, space, recording);
        benchmark::ClobberMemory();
    }
    state.counters["steps kept"] = static_cast<double>(loop.undo.shownSteps(0));
}
BENCHMARK(BM_SpaceKey)->ArgName("recording")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A new world's board with the cursor in its corner, away from the player.
std::unique_ptr<Session> emptySession() {
    auto s = std::make_unique<Session>();
    newWorld(s->world, s->board);
    s->editor.x = 1;
    s->editor.y = 1;
    return s;
}

// X on an empty board, Solid wall and Empty in turn, so that each fill changes every tile but
// the player's, with its redraw.
void BM_WholeBoardFillKey(benchmark::State& state) {
    auto m = idleMachine();
    const auto s = emptySession();
    shell::LoopState loop{tools::RandomSource(1)};
    const bool recording = state.range(0) != 0;
    const shell::Command& fill = commandOf(platform::charKey('x'));
    int pass = 0;
    for (auto _ : state) {
        s->editor.pattern = pass++ % 2 == 0 ? 0 : 4;
        shell::CommandCall call{m, *s, loop, platform::charKey('x')};
        runCommand(call, fill, recording);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeBoardFillKey)
    ->ArgName("recording")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The history's undo of a step that changed all 1499 tiles but the player's, timed in batches:
// each pass undoes a run of such fills (Solid wall and Empty in turn), then redoes them with the
// timer stopped, so that stopping it costs nothing beside the undos. "per_undo" is one undo.
void BM_UndoOfAWholeBoardFill(benchmark::State& state) {
    constexpr int BATCH = 64;
    auto m = idleMachine();
    const auto s = emptySession();
    shell::LoopState loop{tools::RandomSource(1)};
    for (int fill = 0; fill < BATCH; ++fill) {
        s->editor.pattern = fill % 2 == 0 ? 0 : 4;
        shell::CommandCall call{m, *s, loop, platform::charKey('x')};
        shell::runCommand(call, commandOf(platform::charKey('x')));
    }
    std::string& title = s->world.boards[0].title;
    if (loop.undo.shownSteps(0) != BATCH) state.SkipWithError("the fills made no steps");
    for (auto _ : state) {
        for (int step = 0; step < BATCH; ++step) loop.undo.undo(s->board, title);
        state.PauseTiming();
        for (int step = 0; step < BATCH; ++step) loop.undo.redo(s->board, title);
        state.ResumeTiming();
    }
    state.counters["per_undo"] = benchmark::Counter(
        BATCH, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoOfAWholeBoardFill)->Unit(benchmark::kMicrosecond);

// Ctrl+Z and Ctrl+Y in turn after the fill, as the main loop runs them: the undo or redo and
// the whole board redrawn.
void BM_UndoKeyOfAWholeBoardFill(benchmark::State& state) {
    auto m = idleMachine();
    const auto s = emptySession();
    shell::LoopState loop{tools::RandomSource(1)};
    shell::CommandCall fill{m, *s, loop, platform::charKey('x')};
    shell::runCommand(fill, commandOf(platform::charKey('x')));
    const platform::Key keys[] = {platform::charKey(platform::KEY_CTRL_Z),
                                  platform::charKey(platform::KEY_CTRL_Y)};
    int pass = 0;
    for (auto _ : state) {
        const platform::Key key = keys[pass++ % 2];
        shell::CommandCall call{m, *s, loop, key};
        shell::runCommand(call, commandOf(key));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoKeyOfAWholeBoardFill)->Unit(benchmark::kMicrosecond);

}  // namespace
