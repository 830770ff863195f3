// The recovery copy as the editor keeps it (world/recovery_copy.h). The keeper is the machine's
// idle work (platform::IdleWork), so that the main loop and every dialog reach it by one path:
// in a quiet pass (no key taken) at most every few seconds, and at once after a board switch,
// it writes the world, with the open dialogs' unfinished edits, when something changed that the
// copy does not hold. The pass only takes the copy's parts (the open board encoded, the other
// records shared with the store) and hands them to the writer's thread (world/recovery_writer.h),
// which writes and flushes them meanwhile; whatever waits for a copy to be on disk (catchUp, a
// save, the end) waits for that thread first. It writes once more when the program ends unasked (a
// hang-up, SIGTERM, the end of the terminal's input) and when the user quits with changes not
// saved, whose copy then stays to be offered at the next start. A save removes it. The keeper also
// holds the lock that tells other editors this one has the world open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/process_lock.h"
#include "world/recovery_copy.h"
#include "world/recovery_writer.h"
#include "world/session/session.h"

namespace shell {

class RecoveryKeeper final : public platform::IdleWork {
public:
    // Seconds between two writes at least, so that a killed editor loses no more.
    static constexpr double INTERVAL = 3.0;

    RecoveryKeeper() = default;
    ~RecoveryKeeper() override;  // stops as end(Ending::AS_IT_STANDS) does
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // Keeps copies of the session's world under `owner` from now on, holding its lock, as the
    // machine's idle work; hang-ups and SIGTERM from now on end the program through it.
    // `unsaved`: the world differs from its file. `adopted`: a copy that holds its changes
    // already (the one it was recovered from, the one kept across a test run), which becomes
    // this editor's own.
    void start(platform::Machine& m, const world::Session& s, const world::CopyOwner& owner,
               bool unsaved, const std::string& adopted = {});
    bool started() const { return s_ != nullptr; }

    // The world changed (a step, an undo, a board added, the header).
    void noteChange() { dirty_ = true; }
    // Another board was opened: the copy is written at the next quiet pass.
    void noteBoardSwitch();
    // The world was saved: there is nothing to recover, and the copy goes. The world now
    // belongs to the file it was saved to.
    void noteSaved();
    // Another world was opened (L, N): nothing of it is unsaved. The copy of the world left
    // stays, to be offered when that world is opened again.
    void noteWorldOpened(const world::CopyOwner& owner);
    // Brings the copy up to date now, whatever the time (before the world is left for another,
    // before a test run), and waits until it is written.
    void catchUp();
    // Waits until the copies handed to the writer are written, and takes in how it went.
    void waitForCopies();
    // How the run ended, and so what becomes of the copy.
    enum class Ending {
        QUIT,  // the user quit: a world with changes not saved keeps its copy, brought up to date
        // The program was ended (a test run, a hang-up): the copy was brought up to date while
        // the dialogs were still open, and stays as it is.
        AS_IT_STANDS,
        DISCARD,  // an automated run is over: the copy goes
    };
    // The run is over: the copy as `ending` says, the writer's thread is joined, the lock goes,
    // and the keeper stops.
    void end(Ending ending);

    // Once per failure: the message for the status line when a write failed after one that did not.
    std::optional<std::string> takeNotice();

    const world::CopyOwner& owner() const { return owner_; }
    // Whether the world has changes that its file does not hold.
    bool unsaved() const { return hasCopy_ || dirty_; }
    // This editor's copy for the owner.
    const std::string& copyPath() const { return path_; }

    void passEnded(platform::Machine& m, bool keyTaken) override;
    void programEnding(platform::Machine& m) override;

private:
    // What a dialog may change (the header, the board list's titles, the open board, the font)
    // as the copy, or the file, holds it. Other boards change only through commands, which say
    // so (noteChange).
    struct Held {
        world::WorldDraft draft;
        std::string header;  // the draft's, encoded
        bool matches(const world::World& w, const world::Board& b, const font::Font& f) const;
    };

    void follow(const world::CopyOwner& owner);
    void hold(world::WorldDraft draft);
    bool asHeld(std::optional<world::WorldDraft>& draft) const;
    void write(world::WorldDraft draft);
    // The writer's word on the copies handed over: a failure is said once, and tried again.
    void takeOutcome();
    void failed();

    platform::Machine* m_ = nullptr;
    const world::Session* s_ = nullptr;
    world::CopyOwner owner_;
    platform::ProcessLock lock_;
    std::string path_;
    bool hasCopy_ = false;         // path_ holds, or is being given, a copy of the changes
    bool dirty_ = false;           // something changed that the copy does not hold
    bool switched_ = false;        // a board switch since the last write
    bool keysSinceCheck_ = false;  // a pass took a key since the draft was last looked at
    bool failing_ = false;         // the last write failed
    bool writing_ = false;
    Held held_;
    double lastWrite_ = 0;
    bool written_ = false;  // lastWrite_ holds a time
    std::optional<std::string> notice_;
    world::RecoveryWriter writer_;  // last: its thread ends before anything else goes
};

// At start-up, once the world is open and on the screen: when another running editor has the
// owner's world open, asks "NAME is open in another editor (process N). Open it anyway? (Y/N)"
// in the confirmation box. False when the user answers no.
[[nodiscard]] bool openAnyway(platform::Machine& m, const world::CopyOwner& owner,
                              const std::string& name);

// Then, for each copy of the owner's world that no running editor keeps and that is newer than
// the world file, newest first, asks "Recover unsaved edits? (Y/N)": Y opens it in place of the
// world and gives its path (for the keeper to adopt); N deletes it and goes on to the next.
std::optional<std::string> offerRecoveryCopies(platform::Machine& m, world::Session& s,
                                               const world::CopyOwner& owner);

}  // namespace shell
