// The program editor's costs: colouring a screen of program lines, one whole pass of its view,
// and opening and closing a program of the most lines it holds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "program_editor/language/program_editing.h"
#include "program_editor/language/program_lines.h"
#include "program_editor/language/syntax_colouring.h"
#include "program_editor/program_view.h"

namespace {

// Fifteen long commands of many forms, rests coloured again included.
const std::vector<std::string> COMMAND_LINES = {
    "#if not any red gem then #give ammo 10",
    "#change blue spinninggun yellow boulder",
    "#if blocked n #if blocked s #shoot seek",
    "#if not blocked rndne then throwstar flow",
    "#take torches 25 #send notenoughtorches",
    "#put seek purple transporter",
    "#if any cyan breakable then #become line",
    "#give health 32767",
    "#if alligned then #play t+c-d#e-f#g#a#b",
    "#change white sliderns green sliderew",
    "#try rndns #if blocked w #die",
    "#if not any invisible then #zap touch",
    "#give score -12345 extra words here ok",
    "#if x then if y then if z then #end",
    "#throwstar rndne",
};

platform::HeadlessMachine idleMachine() {
    return platform::HeadlessMachine(platform::HeadlessOptions{});
}

void BM_ColourScreenOfCommandLines(benchmark::State& state) {
    for (auto _ : state)
        for (size_t i = 0; i < COMMAND_LINES.size(); ++i)
            benchmark::DoNotOptimize(
                program_editor::colourLine(COMMAND_LINES[i], static_cast<int>(i)));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(COMMAND_LINES.size()));
}
BENCHMARK(BM_ColourScreenOfCommandLines);

world::StatRecord programOfLines(size_t count) {
    world::StatRecord record(world::statfield::HEADER_SIZE, '\0');
    for (size_t i = 0; i < count; ++i) record += COMMAND_LINES[i % COMMAND_LINES.size()] + "\r";
    return record;
}

// Everything one pass draws before it looks at the keyboard, on the longest program.
void BM_EditorPass(benchmark::State& state) {
    auto m = idleMachine();
    const world::StatRecord record = programOfLines(program_editor::MAX_LINES);
    program_editor::ProgramEditor e = program_editor::openEditor(record);
    e.currentLine = 500;
    for (auto _ : state) {
        program_editor::drawEditorSidebar(m, e);
        program_editor::drawProgramArea(m, e, record.size() - world::statfield::HEADER_SIZE);
        program_editor::drawTextCursor(m, e);
        m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditorPass)->Unit(benchmark::kMicrosecond);

void BM_OpenAndClose1024LineProgram(benchmark::State& state) {
    const world::StatRecord original = programOfLines(program_editor::MAX_LINES);
    for (auto _ : state) {
        world::StatRecord record = original;
        const program_editor::ProgramEditor e = program_editor::openEditor(record);
        program_editor::rebuildProgramText(record, e.program);
        program_editor::closeProgramRecord(record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_OpenAndClose1024LineProgram)->Unit(benchmark::kMicrosecond);

// A key typed in the longest program: the edit and the rebuilt record it ends with.
void BM_TypeIn1024LineProgram(benchmark::State& state) {
    world::StatRecord record = programOfLines(program_editor::MAX_LINES);
    program_editor::ProgramEditor e = program_editor::openEditor(record);
    e.currentLine = 500;
    for (auto _ : state) {
        e.cursorColumn = 1;
        program_editor::typeCharacter(e, 'x');
        program_editor::deleteBackward(e);
        program_editor::rebuildProgramText(record, e.program);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_TypeIn1024LineProgram)->Unit(benchmark::kMicrosecond);

}  // namespace
