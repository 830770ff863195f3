// The recovery copy as the editor keeps it (world/recovery_copy.h): written while the world has
// changes not saved, at most every few seconds and after every board switch, always in a frame
// in which no key was typed, so that the write never holds up typing; removed after a save and
// after a confirmed quit. At start-up a newer copy is offered with a Yes/No box.
#pragma once

#include <optional>
#include <string>

#include "platform/machine.h"
#include "world/session/session.h"

namespace shell {

class RecoveryKeeper {
public:
    // Seconds between two writes at least, so that a killed editor loses no more.
    static constexpr double INTERVAL = 3.0;

    // Keeps copies from now on. `recovered`: the world was opened from its recovery copy, so
    // its changes are not saved, and the copy holds them already.
    void start(const world::Session& s, bool recovered);
    bool started() const { return started_; }

    // The world changed (a step, an undo, a board added, the header).
    void noteChange() { unsaved_ = stale_ = true; }
    // Another board was opened: the copy is written at the next frame without a key.
    void noteBoardSwitch() { switched_ = true; }
    // The world was saved: there is nothing to recover, and the copy goes.
    void noteSaved(const world::Session& s);
    // Another world was opened (L, N): nothing of it is unsaved. The copy of the world left
    // stays, to be offered when that world is opened again.
    void noteWorldOpened();
    // The user quit (or the run ended as a quit does): the copy goes.
    void discard(const world::Session& s);

    // Called in a frame without a key: writes the copy when one is due. A message for the
    // status line when a write failed after one that did not.
    std::optional<std::string> keep(platform::Machine& m, const world::Session& s);

private:
    void removeCopies(const world::Session& s);

    bool started_ = false;
    bool unsaved_ = false;   // the world differs from its file
    bool stale_ = false;     // and from the copy
    bool switched_ = false;  // a board switch since the last write
    bool failing_ = false;   // the last write failed
    double lastWrite_ = 0;
    bool written_ = false;  // lastWrite_ holds a time
    std::string path_;      // the copy written last
};

// At start-up, after the world named on the command line (`worldFileName`) is open: when it has
// a newer recovery copy, asks "Recover unsaved edits? (Y/N)" in the confirmation box and on Y
// opens the copy in its place. True when the copy was opened.
bool offerRecoveryCopy(platform::Machine& m, world::Session& s, const std::string& worldFileName);

}  // namespace shell
