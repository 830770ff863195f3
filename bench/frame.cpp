// What a user feels while drawing: one main-loop frame with a key dispatched and draw mode on,
// on a machine whose refresh does what each real backend does with the changed cells (the
// window's drawing, the terminal's bytes), and a whole-board redraw of a busy board.
//
// The window's frame needs SDL video: the X display in $DISPLAY when there is one (Xvfb will
// do), otherwise SDL's offscreen driver, which scales into memory alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "board_view/renderer.h"
#include "platform/audio/sdl_init.h"
#include "platform/display_state.h"
#include "platform/headless/headless_machine.h"
#include "platform/sdl/text_window.h"
#include "platform/sdl/window_picture.h"
#include "platform/terminal/screen_writer.h"
#include "shell/main_loop.h"
#include "world/session/session.h"

namespace {

using namespace world;

// A board full of what the renderer looks up: every fourth tile an object, transporter or
// pusher with a stat (as many as the board holds), the rest text of every colour and walls.
void fillBoard(Session& s) {
    newWorld(s.world, s.board);
    const uint8_t withStats[] = {OBJECT, TRANSPORTER, PUSHER};
    int stats = 0;
    for (int y = 1; y <= BOARD_HEIGHT; ++y) {
        for (int x = 1; x <= BOARD_WIDTH; ++x) {
            const int cell = tileIndex(x, y);
            if (s.board.statIndex[cell] == PLAYER_SLOT) continue;
            if (cell % 4 == 0 && stats < MAX_STATS - 1) {
                StatRecord record(statfield::HEADER_SIZE, '\0');
                setStatWord(record, statfield::X_STEP, static_cast<int16_t>(cell % 3 - 1));
                setStatWord(record, statfield::Y_STEP, static_cast<int16_t>((cell / 3) % 3 - 1));
                setStatByte(record, statfield::P1, static_cast<uint8_t>(cell));
                if (attachStatAt(s.board, cell, x, y, record) != 0) {
                    s.board.element[cell] = withStats[stats % 3];
                    s.board.colour[cell] = static_cast<uint8_t>(cell % 256);
                    ++stats;
                    continue;
                }
            }
            s.board.element[cell] = static_cast<uint8_t>(cell % 2   ? FIRST_TEXT + cell % 15
                                                         : cell % 3 ? LINE
                                                                    : NORMAL_WALL);
            s.board.colour[cell] = static_cast<uint8_t>(cell * 7 % 256);
        }
    }
}

// A headless machine (scripted keys, virtual clock) whose idle() also refreshes a display
// the way a backend does.
class RefreshingMachine : public platform::HeadlessMachine {
public:
    RefreshingMachine() : HeadlessMachine(platform::HeadlessOptions{}) {}
    void idle() override {
        HeadlessMachine::idle();
        refresh();
    }
    virtual void refresh() {}
};

class WindowFrameMachine final : public RefreshingMachine {
public:
    explicit WindowFrameMachine(platform::TextWindow& window) : picture_(window) {}
    void refresh() override {
        const platform::DisplayState wanted =
            platform::displayAt(page(displayedPage()), textCursor(), glyphGeneration(), clock());
        const platform::Damage damage = picture_.damage(wanted);
        if (platform::anyDamage(damage)) picture_.draw(wanted, damage, displayGlyphs());
    }

private:
    platform::WindowPicture picture_;
};

class TerminalFrameMachine final : public RefreshingMachine {
public:
    void refresh() override {
        const std::string bytes = writer_.update(page(displayedPage()), textCursor());
        benchmark::DoNotOptimize(bytes.data());
    }

private:
    platform::ScreenWriter writer_;
};

// Frames of the main loop, each with an arrow key (right, then left, so the cursor stays
// on the board) and draw mode on, so that every frame plots and redraws around the cursor.
void runFrames(benchmark::State& state, RefreshingMachine& m) {
    const auto s = std::make_unique<Session>();
    fillBoard(*s);
    s->editor.drawMode = true;
    board_view::drawWholeBoard(m, *s);
    shell::LoopState loop{tools::RandomSource(1)};
    int frame = 0;
    for (auto _ : state) {
        const bool right = frame++ / 20 % 2 == 0;
        m.pushKeys({platform::extendedKey(right ? platform::scan::RIGHT : platform::scan::LEFT)});
        benchmark::DoNotOptimize(shell::runFrame(m, *s, loop));
    }
}

void BM_FrameWithoutDisplay(benchmark::State& state) {
    RefreshingMachine m;
    runFrames(state, m);
}
BENCHMARK(BM_FrameWithoutDisplay);

void BM_FrameInTerminal(benchmark::State& state) {
    TerminalFrameMachine m;
    runFrames(state, m);
}
BENCHMARK(BM_FrameInTerminal);

void BM_FrameInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // X11's shared-memory images, as the editor's window uses them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!platform::startSdl(SDL_INIT_VIDEO)) {
        state.SkipWithError("no SDL video");
        return;
    }
    const auto opened = platform::TextWindow::open();
    if (!opened) {
        state.SkipWithError(opened.error().what.c_str());
        return;
    }
    platform::TextWindow& window = **opened;
    state.SetLabel(window.drawnByGpu() ? "scaled on a GPU" : "scaled on the CPU");
    WindowFrameMachine m(window);
    runFrames(state, m);
}
BENCHMARK(BM_FrameInWindow);

void BM_WholeBoardRedraw(benchmark::State& state) {
    platform::HeadlessMachine m{platform::HeadlessOptions{}};
    const auto s = std::make_unique<Session>();
    fillBoard(*s);
    for (auto _ : state) {
        board_view::drawWholeBoard(m, *s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeBoardRedraw);

}  // namespace
