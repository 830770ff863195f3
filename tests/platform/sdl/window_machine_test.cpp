// The window machine opened in this process on a private Xvfb server: what it shows,
// checked on screenshots, and the keys it reads from the X keyboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "close_request.h"
#include "window_machine_fixture.h"

namespace {

using namespace sdl_testing;
using platform::Cell;
using platform::Key;
using Clock = std::chrono::steady_clock;

// The screen is 80 x 25 cells of 8 x 14 pixels, 640 x 350 in all, so twice that is 1280 x 700.
// Rows and columns count from 1: cell (25, 80) is the last one and starts at pixel (1264, 672),
// which makes a wrong offset or scale show there.
TEST_F(WindowMachineTest, OpensAtTwiceTheScreenWithTheStandardFont) {
    EXPECT_EQ(machine_->displayGlyphs(), standard_) << "no font loaded yet: the standard font";
    put(2, 2, Cell{'A', 0x1E});
    put(25, 80, Cell{219, 0x4C});
    idleFor(0.05);
    const Screenshot image = shot();
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 700);
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 2, 2, glyphOf(standard_, 'A'), 0x1E), "");
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 25, 80, glyphOf(standard_, 219), 0x4C), "");
    // A cell nothing was written to still has a look of its own: an empty glyph with attribute
    // 0x07.
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 1, 1, BLANK, 0x07), "");
}

// A change is drawn as idle() begins, not at a later tick; then, with nothing blinking and no
// input, idle() sleeps until the time it was asked to wake.
TEST_F(WindowMachineTest, DrawsAChangeAtOnceThenSleepsUntilAsked) {
    // Lets the opening picture be drawn and the window settle first, so that the change below is
    // the only thing the timed idle() has to deal with.
    idleFor(0.05);
    put(10, 10, Cell{'Z', 0x0E});
    std::optional<Screenshot> during;
    // idle() blocks this thread, so a second one takes the screenshot 150 ms in, long before the
    // wake at 600 ms. A letter drawn only on waking would be missing from it.
    std::thread photographer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        during = screenshot(window_);
    });
    const auto start = Clock::now();
    machine_->wakeBy(machine_->clock() + 0.6);
    machine_->idle();
    const double slept = std::chrono::duration<double>(Clock::now() - start).count();
    // The join also makes `during` readable here without a lock: the other thread has finished
    // writing it.
    photographer.join();
    // The wake is asked for at 0.6 s. A little less passes, to allow for rounding between two
    // clocks, and the upper limit leaves room for a loaded machine.
    EXPECT_GE(slept, 0.55) << "nothing changed and nothing was typed";
    EXPECT_LT(slept, 1.5);
    ASSERT_TRUE(during);
    EXPECT_EQ(cellMismatch(*during, AT_TWICE_THE_SIZE, 10, 10, glyphOf(standard_, 'Z'), 0x0E), "");
}

// Without a window manager a full-screen request changes nothing, though SDL then reports the
// screen's size: the picture stays laid out for the window as it is.
TEST_F(WindowMachineTest, FullScreenWithoutAWindowManagerKeepsThePictureInTheWindow) {
    put(25, 80, Cell{219, 0x4C});
    put(1, 1, Cell{'A', 0x1E});
    idleFor(0.05);
    type("alt+Return");
    idleFor(0.3);
    const Screenshot image = shot();
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 700);
    // Opposite corners are checked, because a picture laid out for another size would move or
    // scale at least one of them.
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 25, 80, glyphOf(standard_, 219), 0x4C), "")
        << "the bottom right cell is in the window";
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 1, 1, glyphOf(standard_, 'A'), 0x1E), "");
}

// Row 1 tests foregrounds with the solid character 219, row 2 backgrounds with a space. Only eight
// backgrounds are tried, since the top bit of the attribute means blinking: colour 7 gives 0x70,
// while 8 would give 0x80.
TEST_F(WindowMachineTest, AllSixteenColoursOfThePalette) {
    for (int colour = 0; colour < 16; ++colour)
        put(1, colour + 1, Cell{219, static_cast<uint8_t>(colour)});
    for (int colour = 0; colour < 8; ++colour)
        put(2, colour + 1, Cell{' ', static_cast<uint8_t>(colour << 4)});
    idleFor(0.05);
    const Screenshot image = shot();
    for (int colour = 0; colour < 16; ++colour)
        EXPECT_EQ(
            cellMismatch(image, AT_TWICE_THE_SIZE, 1, colour + 1, glyphOf(standard_, 219), colour),
            "");
    for (int colour = 0; colour < 8; ++colour)
        EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 2, colour + 1, BLANK, colour << 4), "");
}

// The same cell holds a different letter on each page, so the screenshot tells which page was
// drawn. Switching back must bring up V again, untouched by what was written to the work page.
TEST_F(WindowMachineTest, ShowsTheDisplayedPage) {
    put(4, 4, Cell{'V', 0x0F});
    machine_->cell(platform::WORK_PAGE, {4, 4}) = Cell{'W', 0x0F};
    machine_->setDisplayedPage(platform::WORK_PAGE);
    idleFor(0.05);
    EXPECT_EQ(cellMismatch(shot(), AT_TWICE_THE_SIZE, 4, 4, glyphOf(standard_, 'W'), 0x0F), "");
    machine_->setDisplayedPage(platform::VISIBLE_PAGE);
    idleFor(0.05);
    EXPECT_EQ(cellMismatch(shot(), AT_TWICE_THE_SIZE, 4, 4, glyphOf(standard_, 'V'), 0x0F), "");
}

// 0x9E is the blink bit 0x80 plus 0x1E, so the lit look is compared as 0x1E and the hidden one as
// an empty glyph on the same blue. looksSeen() counts in the order the looks are given and fails
// on a third look, such as a background that blinks too.
TEST_F(WindowMachineTest, BlinkingCellShowsBothPhasesAndSteadyCellStays) {
    put(5, 10, Cell{'A', 0x9E});  // blinking yellow on blue
    put(5, 11, Cell{'B', 0x1E});
    const auto blinking = looksSeen(5, 10, {{glyphOf(standard_, 'A'), 0x1E}, {BLANK, 0x1E}}, 2.0);
    EXPECT_GT(blinking[0], 0) << "never shown";
    EXPECT_GT(blinking[1], 0) << "never hidden";
    // With a single look allowed, one screenshot without the B fails inside looksSeen(); the count
    // only proves that screenshots were taken.
    const auto steady = looksSeen(5, 11, {{glyphOf(standard_, 'B'), 0x1E}}, 0.6);
    EXPECT_GT(steady[0], 0);
}

TEST_F(WindowMachineTest, TextCursorBlinksWithItsShape) {
    machine_->showCursor(true);
    machine_->setCursorShape(11, 13);
    machine_->gotoRC({10, 20});
    const uint8_t lowLines[14] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    const auto seen = looksSeen(10, 20, {{lowLines, 0x07}, {BLANK, 0x07}}, 1.5);
    EXPECT_GT(seen[0], 0) << "cursor never shown";
    EXPECT_GT(seen[1], 0) << "cursor never in its dark phase";
    machine_->showCursor(false);
    idleFor(0.05);
    EXPECT_EQ(cellMismatch(shot(), AT_TWICE_THE_SIZE, 10, 20, BLANK, 0x07), "");
}

// Character 200 stands in two distant cells with different colours. Neither cell is written again
// after the glyph is loaded, so the load alone must get both redrawn, while the neighbouring
// character 201 keeps its shape.
TEST_F(WindowMachineTest, LoadedGlyphAppearsAtTheNextRefresh) {
    put(3, 3, Cell{200, 0x0F});
    put(3, 4, Cell{201, 0x0F});
    put(7, 70, Cell{200, 0x2A});
    idleFor(0.05);
    const uint8_t checker[14] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA,
                                 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    machine_->loadGlyphs(200, 1, checker);
    idleFor(0.05);
    const Screenshot image = shot();
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 3, 3, checker, 0x0F), "");
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 7, 70, checker, 0x2A), "");
    EXPECT_EQ(cellMismatch(image, AT_TWICE_THE_SIZE, 3, 4, glyphOf(standard_, 201), 0x0F), "");
}

// The factor is the largest whole one that fits both ways: 1920 / 640 = 3 and 1080 / 350 = 3.08,
// so 3. The picture is then 1920 x 1050, and the 30 lines left over are split into 15 above and 15
// below, hence Picture{0, 15, 3}.
TEST_F(WindowMachineTest, ResizedWindowShowsTheLargestWholeFactorCentred) {
    put(1, 1, Cell{'R', 0x1F});
    idleFor(0.05);
    ASSERT_TRUE(commandOutput("xdotool windowmove --sync " + window_ + " 0 0 windowsize --sync " +
                              window_ + " 1920 1080"));
    idleFor(0.2);
    const Screenshot image = shot();
    ASSERT_EQ(image.width, 1920);
    EXPECT_EQ(cellMismatch(image, Picture{0, 15, 3}, 1, 1, glyphOf(standard_, 'R'), 0x1F), "");
    // Pixel (5, 5) lies in the 15 empty lines above the picture.
    EXPECT_EQ(image.at(5, 5), 0u) << "the border is black";
}

// The width stays 1280, and 1280 x 3 / 4 = 960 gives the height. Cells are then no longer a whole
// multiple of the font's pixels, so this test counts coloured pixels instead of calling
// cellMismatch().
TEST_F(WindowMachineTest, F11StretchesTheScreenToFourByThree) {
    put(13, 30, Cell{219, 0x4C});
    idleFor(0.05);
    type("F11");
    idleFor(0.3);
    const Screenshot image = shot();
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 960);
    // The solid block of 8 x 14 pixels becomes 16 wide and 14 x 960 / 350 = 38.4 high.
    int height = 0;
    // Column 30 starts at x = 29 x 16 = 464, so this runs down its middle at 472. 0xFF5555 is the
    // block's foreground, and no other cell is given that colour.
    for (int y = 0; y < image.height; ++y) height += image.at(29 * 16 + 8, y) == 0xFF5555;
    EXPECT_TRUE(height == 38 || height == 39) << height;
    int width = 0;
    for (int x = 0; x < image.width; ++x) width += image.at(x, 480) == 0xFF5555;
    EXPECT_EQ(width, 16);
    type("F11");
    idleFor(0.3);
    EXPECT_EQ(shot().height, 700) << "F11 again: back to the text screen's own shape";
}

// A key carries either a character with scan 0 or character 0 with a scan code. Ctrl with a letter
// gives the letter's place in the alphabet: Y is the 25th, C the 3rd. SDL reports a typed letter
// both as a key press and as text input, so expectTyped() also checks that no second key follows.
TEST_F(WindowMachineTest, KeysAsTheEditorExpectsThem) {
    const TypedKey cases[] = {
        {"Return", {13, 0, false}},  {"Escape", {27, 0, false}},    {"BackSpace", {8, 0, false}},
        {"Tab", {9, 0, false}},      {"a", {'a', 0, false}},        {"shift+a", {'A', 0, true}},
        {"space", {' ', 0, false}},  {"ctrl+y", {25, 0, false}},    {"ctrl+c", {3, 0, false}},
        {"alt+t", {0, 20, false}},   {"alt+c", {0, 46, false}},     {"alt+x", {0, 45, false}},
        {"Up", {0, 72, false}},      {"shift+Left", {0, 75, true}}, {"alt+Down", {0, 160, false}},
        {"alt+Up", {0, 152, false}}, {"alt+Left", {0, 155, false}}, {"alt+Right", {0, 157, false}},
        {"Home", {0, 71, false}},    {"End", {0, 79, false}},       {"Prior", {0, 73, false}},
        {"Next", {0, 81, false}},    {"Insert", {0, 82, false}},    {"Delete", {0, 83, false}},
        {"F1", {0, 59, false}},      {"F10", {0, 68, false}},       {"KP_Up", {0, 72, false}},
    };
    for (const TypedKey& c : cases) expectTyped(c);
}

// Characters beyond ASCII are expected by their code page 437 number, not their Unicode one: e
// acute is 233 in Unicode but must arrive as 130.
TEST_F(WindowMachineTest, CharactersOfOtherKeyboardLayouts) {
    const std::pair<const char*, std::vector<TypedKey>> layouts[] = {
        {"fr",
         {{"eacute", {130, 0, false}},
          {"ccedilla", {135, 0, false}},
          {"sterling", {156, 0, true}}}},
        // AltGr+Q makes "@": a character, not Alt+Q.
        {"de",
         {{"at", {'@', 0, false}}, {"adiaeresis", {132, 0, false}}, {"ssharp", {225, 0, false}}}},
    };
    for (const auto& [layout, keys] : layouts) {
        SCOPED_TRACE(layout);
        // The layout is not set back afterwards: it belongs to the private X server, which
        // TearDown() ends with the test.
        ASSERT_TRUE(commandOutput(std::string("setxkbmap ") + layout)) << "setxkbmap failed";
        idleFor(0.2);  // SDL rereads the keyboard map
        for (const TypedKey& c : keys) expectTyped(c);
    }
}

TEST_F(WindowMachineTest, HeldKeyRepeats) {
    ASSERT_TRUE(commandOutput("xdotool windowfocus --sync " + window_ + " keydown Right"));
    int rights = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < end) {
        idleUntil(end);
        // One idle() may bring in several repeats, so the queue is emptied before sleeping again.
        // The press itself counts as one, which means a total of four needs at least three
        // repeats.
        for (Key key = machine_->pollKey(); !key.none(); key = machine_->pollKey())
            rights += key.isExtended(platform::scan::RIGHT);
    }
    ASSERT_TRUE(commandOutput("xdotool keyup Right"));
    EXPECT_GE(rights, 4);
}

// One close request stays pending and is answered once per idle() pass, so that nested dialogs
// close one after another. It is used up only when the main loop takes its Q.
TEST_F(WindowMachineTest, CloseButtonGivesEscToDialogsThenQToTheMainLoop) {
    ASSERT_TRUE(requestClose(window_));
    machine_->setInMainLoop(false);
    EXPECT_TRUE(nextKey().isChar(platform::KEY_ESC));
    EXPECT_TRUE(machine_->pollKey().none()) << "one Esc per pass";
    machine_->idle();
    EXPECT_TRUE(machine_->pollKey().isChar(platform::KEY_ESC)) << "the next dialog down";
    machine_->idle();
    // The flag changes after idle() and before pollKey(), so the choice between Esc and Q has to
    // be made when the key is read.
    machine_->setInMainLoop(true);
    EXPECT_TRUE(machine_->pollKey().isChar('Q'));
    machine_->setInMainLoop(false);
    idleFor(0.1);
    EXPECT_TRUE(machine_->pollKey().none()) << "the close request ends with Q";
}

TEST_F(WindowMachineTest, DroppedTextIsTypedOnlyWhereTextIsTaken) {
    const auto dropText = [](const char* utf8) {
        SDL_Event event{};
        event.type = SDL_DROPTEXT;
        event.drop.file = SDL_strdup(utf8);  // the machine frees it, as it does SDL's own
        return SDL_PushEvent(&event) == 1;
    };
    ASSERT_TRUE(dropText("q"));
    idleFor(0.05);
    EXPECT_TRUE(machine_->pollKey().none()) << "a drop is no command";
    // Text is taken while this object lives, here to the end of the test.
    const platform::TextInput field(*machine_);
    ASSERT_TRUE(dropText("ok"));
    // This being 'o' also shows that the earlier "q" was discarded, not held back until a field
    // opened.
    const Key first = nextKey();
    EXPECT_TRUE(first.isChar('o'));
    EXPECT_TRUE(first.pasted);
    EXPECT_TRUE(nextKey().isChar('k'));
}

class SixteenBitWindowTest : public WindowMachineTest {
protected:
    // Replaces the base SetUp() instead of extending it, because the depth has to be given when
    // the display is started.
    void SetUp() override { open(16); }
};

// A 5-bit channel has 32 levels, 8 apart on a scale of 256, which is the tolerance given as the
// last argument below.
TEST_F(SixteenBitWindowTest, DrawsOnASixteenBitDisplay) {
    put(2, 2, Cell{'A', 0x1E});
    idleFor(0.05);
    // 5 and 6 bits a channel: the colours come out a few steps off.
    EXPECT_EQ(cellMismatch(shot(), AT_TWICE_THE_SIZE, 2, 2, glyphOf(standard_, 'A'), 0x1E, 8), "");
}

// With an audio device (SDL's dummy driver plays in real time) and without one (the sound
// is silent but keeps its time).
class SoundWaitTest : public WindowMachineTest, public testing::WithParamInterface<const char*> {
protected:
    // The parameter is the name of the SDL audio driver, put in the environment before the machine
    // opens.
    void SetUp() override { open(24, GetParam()); }

    // Length 4 is a quarter note, half a second at the speaker's initial tempo, which is not set
    // here. The caller picks waiting or queued mode before playing.
    platform::Speaker& halfSecondNotes() {
        platform::Speaker& speaker = machine_->speaker();
        speaker.normalArticulation();
        speaker.setOctave(2);
        speaker.setLength(4);
        return speaker;
    }

    static double secondsSince(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // 1024 samples at 44100 a second last about 0.023 s, so a wait for one second of sound passes
    // from about 0.967 s on.
    static constexpr double DEVICE_BUFFER = 1024.0 / 44100;  // how early a wait may end
};

TEST_P(SoundWaitTest, WaitingModeTakesTheNotesTimeAndKeepsTheWindowDrawn) {
    put(6, 6, Cell{'1', 0x0F});
    idleFor(0.05);
    platform::Speaker& speaker = halfSecondNotes();
    speaker.waitingMode();
    put(6, 6, Cell{'2', 0x0F});  // no idle from here on: only the wait can show it
    std::optional<Screenshot> during;
    // At 200 ms the first half-second note is still sounding, so the picture shows what the wait
    // itself has drawn.
    std::thread photographer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        during = screenshot(window_);
    });
    const auto start = Clock::now();
    ASSERT_TRUE(speaker.note('A', 0));
    ASSERT_TRUE(speaker.note('B', 0));
    const double waited = secondsSince(start);
    photographer.join();
    EXPECT_GE(waited, 1.0 - DEVICE_BUFFER - 0.01);
    EXPECT_LT(waited, 2.0);
    ASSERT_TRUE(during);
    EXPECT_EQ(cellMismatch(*during, AT_TWICE_THE_SIZE, 6, 6, glyphOf(standard_, '2'), 0x0F), "");
}

// The note and the rest are half a second each. Queueing them must take under 0.1 s, and
// waitForSound() then has to last until the full second since `start` is over, silent rest
// included.
TEST_P(SoundWaitTest, QueuedModeReturnsAtOnce) {
    platform::Speaker& speaker = halfSecondNotes();
    speaker.queuedMode();
    const auto start = Clock::now();
    ASSERT_TRUE(speaker.note('C', 0));
    speaker.rest();
    EXPECT_LT(secondsSince(start), 0.1);
    machine_->waitForSound();
    EXPECT_GE(secondsSince(start), 1.0 - DEVICE_BUFFER - 0.01);
}

// Not one of the Audio... suites: it needs the window and an X server.
INSTANTIATE_TEST_SUITE_P(SoundDevices, SoundWaitTest, testing::Values("dummy", "no-such-driver"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The names follow the order of the values above, so reordering those
                             // means changing this too. A driver name cannot serve directly, as
                             // GoogleTest does not allow the hyphens of "no-such-driver" in a test
                             // name.
                             return std::string(info.index == 0 ? "WithDevice" : "WithoutDevice");
                         });

// Both variables are cleared, since either one could lead to a display. This is a plain TEST
// without the fixture, so it runs where no virtual X server can be started.
TEST(NoDisplayTest, WindowCannotOpenAndSaysWhyInOneLine) {
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(platform::displayAvailable());
    const auto refused = platform::openWindowMachine();
    EXPECT_FALSE(refused);
    const std::string& error = refused.error().what;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// displayAvailable() answers yes as soon as a display is named, without proving that it can be
// reached. That comes out only in openWindowMachine(), which must return an error that mentions
// the window.
TEST(NoDisplayTest, DisplayThatIsNotThereFailsCleanly) {
    ScopedEnv x11("DISPLAY", ":9999");
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_TRUE(platform::displayAvailable()) << "a display is named";
    const auto refused = platform::openWindowMachine();
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().what.find("window"), std::string::npos) << refused.error().what;
}

}  // namespace
