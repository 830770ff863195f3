// When the window draws and what it keeps awake: blinks in step with the machine's clock, the
// picture of a key drawn at once, and the audio device closed once sound has been over a while.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "platform/audio/sdl_audio.h"
#include "platform/blink_clock.h"
#include "window_machine_fixture.h"

namespace {

using namespace sdl_testing;
using platform::Cell;

// Types text the way the window system's text input arrives, without the delay of a program
// run to type it.
void typeText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The window draws only inside idle(): an idle() that returns at once draws what is due, and
// a screenshot taken after it, however slow, sees that picture. Blinking characters and the
// text cursor change on the quarter- and eighth-seconds of clock(), the clock the editor's
// own cursor blinks by, not on a count of their own.
TEST_F(WindowMachineTest, BlinksChangeOnTheClocksQuarterAndEighthSeconds) {
    using platform::TEXT_CURSOR_PHASES_PER_SECOND;
    put(5, 10, Cell{'A', 0x9E});  // blinking yellow on blue
    machine_->showCursor(true);
    machine_->setCursorShape(11, 13);
    machine_->gotoRC({10, 20});
    const uint8_t lowLines[14] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    int cursorShown = 0, cursorDark = 0, textShown = 0, textHidden = 0;
    for (int sample = 0, tries = 0; sample < 10 && tries < 40; ++tries) {
        // From early to late in a phase of the cursor, so that a blink kept by another count
        // would be caught wherever its turns fall. Not sooner than a refresh after the turn: a
        // picture that came less than a refresh before it holds the turn back until then.
        const double at =
            platform::nextBlinkPhase(machine_->clock(), TEXT_CURSOR_PHASES_PER_SECOND) + 0.02 +
            0.02 * (sample % 5);
        while (machine_->clock() < at) idleFor(at - machine_->clock());
        const double before = machine_->clock();
        machine_->wakeBy(before);
        machine_->idle();
        const double now = machine_->clock();
        // A loaded machine that idled past the moment, or into the next phase, tells nothing.
        if (now - at > 0.02 ||
            platform::nextBlinkPhase(before, TEXT_CURSOR_PHASES_PER_SECOND) <= now)
            continue;
        ++sample;
        const Screenshot image = shot();
        const bool cursorOn = !platform::inDarkBlinkPhase(now, TEXT_CURSOR_PHASES_PER_SECOND);
        const bool textOn = !platform::inDarkBlinkPhase(now);
        SCOPED_TRACE(testing::Message() << "clock " << std::fmod(now, 1.0) << " s past a second");
        EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 10, 20, cursorOn ? lowLines : BLANK, 0x07),
                  "");
        EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 5, 10,
                               textOn ? glyphOf(standard_, 'A') : BLANK, 0x1E),
                  "");
        (cursorOn ? cursorShown : cursorDark) += 1;
        (textOn ? textShown : textHidden) += 1;
    }
    EXPECT_GT(cursorShown * cursorDark * textShown * textHidden, 0) << "every phase was seen";
}

// A change is drawn at most once per display refresh, but the picture that answers a key is
// drawn at once: it never waits behind a picture drawn just before it.
TEST_F(WindowMachineTest, AKeysPictureIsDrawnAtOnceOtherChangesAtTheNextRefresh) {
    const auto drawNow = [&](char shown) {
        put(3, 3, Cell{static_cast<uint8_t>(shown), 0x0F});
        machine_->wakeBy(machine_->clock());  // returns as soon as it has drawn
        machine_->idle();
    };
    // Draws `first` long after the last picture, runs `between`, then asks for `second`, and
    // takes a screenshot: nothing when the two pictures were not less than a refresh apart
    // (displays refresh at most 60 times a second), which would tell nothing.
    const auto screenAfter = [&](char first, const std::function<void()>& between,
                                 char second) -> std::optional<Screenshot> {
        idleFor(0.1);
        const auto start = Clock::now();
        drawNow(first);
        between();
        drawNow(second);
        if (Clock::now() - start >= std::chrono::milliseconds(10)) return std::nullopt;
        return shot();
    };
    const auto shows = [&](const Screenshot& image, char expected) {
        return cellMismatch(image, AT_TWICE_THE_SIZE, 3, 3, glyphOf(standard_, expected), 0x0F);
    };
    const auto typeAKey = [&] {
        typeText("k");
        EXPECT_TRUE(nextKey().isChar('k'));
    };
    std::optional<Screenshot> answered, unasked;
    for (int attempt = 0; attempt < 5 && !answered; ++attempt)
        answered = screenAfter('1', typeAKey, '2');
    for (int attempt = 0; attempt < 5 && !unasked; ++attempt)
        unasked = screenAfter(
            '3', [] {}, '4');
    ASSERT_TRUE(answered && unasked) << "this machine never drew two pictures within 10 ms";
    EXPECT_EQ(shows(*answered, '2'), "") << "the key's picture is drawn at once";
    EXPECT_EQ(shows(*unasked, '3'), "") << "without a key, a change waits for the refresh";
    idleFor(0.05);
    EXPECT_EQ(shows(shot(), '4'), "") << "and is drawn when it comes";
}

// A paused audio device still wakes its thread once per buffer: some seconds after the last
// tone, an idle window closes it without being asked, and the next tone opens it again and
// is played for its whole length.
TEST_F(WindowMachineTest, AudioClosesAfterSilenceWhileIdleAndOpensAgainForTheNextTone) {
    platform::Speaker& speaker = machine_->speaker();
    speaker.waitingMode();
    speaker.normalArticulation();
    speaker.setOctave(2);
    speaker.setLength(16);  // an eighth of a second
    ASSERT_TRUE(speaker.note('A', 0));
    ASSERT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the note opened the device";

    // idle() without a time asked for: only the device's closing, and then the key, wake it.
    const auto silence = platform::SdlAudio::CLOSE_AFTER_SILENCE;
    std::thread typist([silence] {
        std::this_thread::sleep_for(silence + std::chrono::milliseconds(700));
        typeText("k");
    });
    machine_->idle();
    typist.join();
    EXPECT_TRUE(machine_->pollKey().isChar('k'));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed before the key came";

    const auto start = Clock::now();
    speaker.setLength(4);  // half a second
    ASSERT_TRUE(speaker.note('C', 0));
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 0.5 - 0.05)
        << "waited for as it sounded";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "opened again";
}

}  // namespace
