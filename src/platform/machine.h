// The machine the editor runs on: four text pages, a printer over them, the text
// cursor, the display font, the keyboard, the clock and the speaker. Backends
// (headless, SDL window, terminal) derive from Machine and supply input, time,
// sound and the refresh of the displayed page; everything else lives here so that
// all backends behave alike.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/int_indexed.h"
#include "platform/key.h"
#include "platform/screen_geometry.h"
#include "platform/speaker.h"
#include "platform/text_display.h"

namespace platform {

enum PageNumber : int { WORK_PAGE = 0, VISIBLE_PAGE = 1, SAVE_PAGE = 2, CLEAN_PAGE = 3 };
constexpr int PAGE_COUNT = 4;

// Thrown when the program must end now: by a backend (the headless script is used up, the
// terminal's input ended, a hang-up or termination signal) or by the shell (a test run has
// handed the world over). The shell catches it, takes the exit steps and ends with the status.
struct ProgramEnd {
    int status;
    // An automated run is over (a used-up key script): nothing of it is kept for recovery.
    bool discardsRecovery = false;
};

class Machine;

// Work for the quiet moments of every loop that waits for the user (the recovery copy). Each
// backend's idle() hands it the pass first, so that it reaches the main loop and every dialog
// by one path. It must not call idle() itself.
class IdleWork {
public:
    virtual ~IdleWork() = default;
    // A pass of a waiting loop is over; `keyTaken`: a key was given out in it, so it was busy.
    virtual void passEnded(Machine& m, bool keyTaken) = 0;
    // The program ends now, not through the main loop's quit (a hang-up, a termination signal,
    // the end of the terminal's input): the last chance to keep what is not saved. The loops
    // and dialogs are still open.
    virtual void programEnding(Machine& m) = 0;
};

class Machine : public ToneSink {
public:
    Machine();
    ~Machine() override = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Screen pages. Rows and columns are 1-based.
    Page& page(int n) { return pages_[n]; }
    const Page& page(int n) const { return pages_[n]; }
    Cell& cell(int pageNumber, ScreenPos at) {
        assert(pageNumber >= 0 && pageNumber < PAGE_COUNT && "Machine::cell: pages are 0..3");
        assert(at.row >= 1 && at.row <= SCREEN_ROWS && at.col >= 1 && at.col <= SCREEN_COLS &&
               "Machine::cell: rows are 1..25 and columns 1..80 (1-based)");
        return pages_[pageNumber][(at.row - 1) * SCREEN_COLS + (at.col - 1)];
    }
    void copyPage(int from, int to) { pages_[to] = pages_[from]; }
    // The page the display shows: normally the visible page, the work page while a field is edited.
    void setDisplayedPage(int n) { displayedPage_ = n; }
    int displayedPage() const { return displayedPage_; }

    // --- Printer, in the manner of a text-mode program. Writes go to the drawing page
    // (normally the work page) at the cursor, in the print colour, and advance the cursor.
    void setDrawPage(int n) { drawPage_ = n; }
    int drawPage() const { return drawPage_; }
    void gotoRC(ScreenPos at);
    ScreenPos cursorPos() const { return {row_, col_}; }
    void setColour(uint8_t attr) { colour_ = attr; }
    uint8_t colour() const { return colour_; }
    void print(std::string_view bytes);
    void printAt(ScreenPos at, std::string_view bytes) {
        gotoRC(at);
        print(bytes);
    }
    // Fills the drawing page with blanks in the print colour; cursor to row 1, column 1.
    void clearScreen();

    // --- Text cursor: shown at the printer's position.
    void showCursor(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorShape(int top, int bottom) { cursorShape_ = {top, bottom}; }
    CursorShape cursorShape() const { return cursorShape_; }
    // The cursor as a display shows it: visible or not, at the printer's position.
    TextCursor textCursor() const { return {cursorVisible_, row_, col_, cursorShape_}; }

    // --- Display font. `glyphs` holds count × 14 bytes, bit 7 the leftmost pixel.
    void loadGlyphs(int first, int count, const uint8_t* glyphs);
    // The adapter's own font, which a mode set puts back (the standard font on this host).
    void setAdapterFont(const FontBytes& font);
    // 80 × 25 colour text mode with 350 scan lines: clears every page's view of the
    // screen (the drawing page), hides nothing, and reloads the adapter's font.
    void setTextMode350();
    const FontBytes& displayGlyphs() const { return glyphs_; }
    // Grows whenever the glyphs change, so a backend knows when to rebuild its glyph cache.
    uint64_t glyphGeneration() const { return glyphGeneration_; }

    // --- Keyboard, mouse and time.
    // Returns at once: no key, a character, an extended key or a mouse event (on the screen,
    // onScreen in mouse.h). A paste is text, not a stream of commands: pasted keys reach only
    // a loop that holds a TextInput, and are dropped everywhere else.
    Key pollKey();
    // Whether mouse events reach the loops at all (off with --no-mouse or the user's setting).
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
    bool mouseEnabled() const { return mouseEnabled_; }
    // True while some loop holds a TextInput.
    bool takesText() const { return textInputs_ > 0; }
    // The one place the program sleeps: brings the display up to date, then waits until
    // input arrives or the time asked for with wakeBy comes. Without either it sleeps on,
    // however long: every waiting loop calls it once per pass.
    virtual void idle() = 0;
    // A loop whose picture changes with the clock (the main loop's blinking cursor) tells when
    // it next changes, in clock() seconds; the next idle() returns by then. Each idle() forgets
    // it, so a loop asks again on every pass.
    void wakeBy(double clockSeconds) { wakeBy_ = std::min(wakeBy_, clockSeconds); }
    // A long operation (loading, saving, listing) made a step: the display shows the displayed
    // page without waiting for idle(), and the window's events keep flowing. Keys and a request
    // to close are kept for the loops that read them after the operation. Never sleeps.
    virtual void showProgress() {}
    // Seconds since midnight, with fractions.
    virtual double clock() = 0;

    // --- Sound. The speaker turns requests into tones and hands them to playTones.
    Speaker& speaker() { return speaker_; }
    // Silences the speaker at once: the tone sounding now and everything queued are dropped.
    virtual void stopSound() = 0;
    // Waits up to `timeout` for everything queued to finish sounding, keeping the display
    // drawn; true when it has.
    [[nodiscard]] virtual bool waitForSoundFor(std::chrono::milliseconds timeout) = 0;
    // Waits until everything queued has sounded or a key (or a mouse event) comes, whichever is
    // first, and returns the key (none and no mouse when the sound ended first): music goes at
    // the pace of its sound and still answers a key at once.
    Key waitForSoundOrKey();

    // The host's available memory, in kilobytes, for the info screen.
    virtual long freeMemoryKb();

    // The main loop marks the span of its key reads, so that a backend can turn a request
    // to close the window into Esc for open dialogs and Q for the main loop.
    void setInMainLoop(bool inMainLoop) { inMainLoop_ = inMainLoop; }
    bool inMainLoop() const { return inMainLoop_; }

    // Whether another program can run once the editor ends, as the test run (Alt+T) has the
    // game run on its test world: not in a web page.
    virtual bool runsOtherPrograms() const { return true; }

    // Called once when the program is about to end, after its last screen is drawn.
    virtual void finish() {}

    // The idle work (at most one); null for none. The machine does not own it.
    void setIdleWork(IdleWork* work) { idleWork_ = work; }
    IdleWork* idleWork() const { return idleWork_; }

    // The exit status of a program ended by a signal that asked it to end (128 + the signal),
    // as shells report it.
    static constexpr int SIGNAL_STATUS_BASE = 128;

protected:
    // Every backend's idle() calls it first, before it sleeps: a hang-up or termination signal
    // noted since the last pass ends the program (endProgram); otherwise the idle work is
    // handed the pass that just ended.
    void beginIdle();
    // Ends the program now, from within whatever loop runs (the terminal's input ended, a quit
    // answered while the terminal is too small): the idle work's last chance first, then
    // ProgramEnd with the status.
    [[noreturn]] void endProgram(int status);

    // The backend's next key, at once; pollKey passes it on or drops it.
    virtual Key readKey() = 0;
    // Whether pollKey passes `key` on: every typed key, a pasted one only while text is taken,
    // a mouse event while the mouse is on.
    bool passes(const Key& key) const {
        return (!key.pasted || takesText()) && (!key.isMouse() || mouseEnabled_);
    }
    // The longest idle() waits for a time asked for with wakeBy: a clock set back must not
    // stall a loop that waits for it.
    static constexpr double LONGEST_WAKE_WAIT = 1.0;
    // How many seconds from now idle() must return (0 when the time has passed, at most
    // LONGEST_WAKE_WAIT); nothing when no loop asked. Forgets the time asked for.
    std::optional<double> takeWakeDelay();

private:
    friend class TextInput;

    IntIndexed<Page, PAGE_COUNT> pages_{};
    int displayedPage_ = VISIBLE_PAGE;
    int drawPage_ = WORK_PAGE;
    int row_ = 1;
    int col_ = 1;
    uint8_t colour_ = 0x07;
    bool cursorVisible_ = false;
    CursorShape cursorShape_{};
    FontBytes adapterFont_{};
    FontBytes glyphs_{};
    uint64_t glyphGeneration_ = 0;
    bool inMainLoop_ = false;
    int textInputs_ = 0;
    bool mouseEnabled_ = true;
    unsigned pressesGiven_ = 0;  // the mouse presses pollKey gave out, which number them
    bool keyGiven_ = false;      // pollKey gave out a key since the last beginIdle
    IdleWork* idleWork_ = nullptr;
    double wakeBy_ = std::numeric_limits<double>::infinity();
    Speaker speaker_;
};

// Held by a loop for as long as it edits text (a field, the program editor, text entry mode):
// pasted text is typed there and nowhere else. Guards nest.
class TextInput {
public:
    explicit TextInput(Machine& m) : m_(m) { ++m_.textInputs_; }
    ~TextInput() { --m_.textInputs_; }
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

private:
    Machine& m_;
};

}  // namespace platform
