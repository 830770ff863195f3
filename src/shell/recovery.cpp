#include "shell/recovery.h"

#include <utility>

#include "dialogs/question_box.h"
#include "platform/exit_cleanup.h"
#include "platform/state_folder.h"
#include "shell/confirm.h"
#include "world/format/world_header.h"
#include "world/world_font.h"
#include "world/world_messages.h"

namespace shell {

using world::WorldDraft;

namespace {

bool sameBoard(const world::Board& a, const world::Board& b) {
    return a.element == b.element && a.colour == b.colour && a.statIndex == b.statIndex &&
           a.settings == b.settings && a.statCount == b.statCount && a.stats == b.stats;
}

bool sameTitles(const world::World& a, const world::World& b) {
    if (a.boardCount != b.boardCount) return false;
    for (int index = 0; index < a.boardCount; ++index)
        if (a.boards[static_cast<size_t>(index)].title !=
            b.boards[static_cast<size_t>(index)].title)
            return false;
    return true;
}

}  // namespace

bool RecoveryKeeper::Held::matches(const world::World& w, const world::Board& b,
                                   const font::Font& f) const {
    return w.currentBoard == draft.world.currentBoard && sameTitles(w, draft.world) &&
           world::encodeWorldHeader(w) == header && sameBoard(b, draft.board) && f == draft.font;
}

void RecoveryKeeper::hold(WorldDraft draft) {
    held_.header = world::encodeWorldHeader(draft.world);
    held_.draft = std::move(draft);
}

// Whether the session, with the open dialogs' edits, is as the copy (or the file) holds it;
// `draft` receives the draft when one had to be made.
bool RecoveryKeeper::asHeld(std::optional<WorldDraft>& draft) const {
    if (s_->unfinished.empty()) return held_.matches(s_->world, s_->board, s_->editor.workingFont);
    draft = world::draftOf(*s_);
    return held_.matches(draft->world, draft->board, draft->font);
}

RecoveryKeeper::~RecoveryKeeper() {
    end(Ending::AS_IT_STANDS);
}

void RecoveryKeeper::start(platform::Machine& m, const world::Session& s,
                           const world::CopyOwner& owner, bool unsaved,
                           const std::string& adopted) {
    m_ = &m;
    s_ = &s;
    follow(owner);
    hasCopy_ = !adopted.empty() && world::moveRecoveryCopy(adopted, path_);
    dirty_ = unsaved && !hasCopy_;
    hold(world::draftOf(s));
    written_ = false;
    m.setIdleWork(this);
    platform::deferEndingSignals();
}

// The lock and the copy's name follow the owner; the copy of the owner left stays.
void RecoveryKeeper::follow(const world::CopyOwner& owner) {
    owner_ = owner;
    const int pid = platform::thisProcessId();
    path_ = world::recoveryCopyPath(owner_, pid);
    const std::string lock = world::editorLockPath(owner_, pid);
    // No lock to be had, whatever the reason: other editors are not told, nothing else is lost.
    if (lock.empty() || !platform::makePrivateFolder(lock.substr(0, lock.find_last_of('/'))) ||
        !lock_.take(lock))
        lock_.release();
}

void RecoveryKeeper::noteBoardSwitch() {
    if (!s_) return;
    switched_ = true;
    // The copy, or the file, holds the board opened as it is, unless something is pending.
    if (!dirty_) hold(world::draftOf(*s_));
}

void RecoveryKeeper::noteSaved() {
    if (!s_) return;
    // A copy not written yet holds what the save holds; none may come after the removal.
    writer_.drop();
    writer_.takeOutcome();
    world::removeRecoveryCopy(path_);
    hasCopy_ = switched_ = false;
    // Font changes that the save could not keep (the world names no font file) are still to
    // be recovered: the next copy holds them.
    dirty_ = world::fontHasUnsavedChanges(*s_);
    const world::CopyOwner saved = world::fileOwner(s_->world.fileName);
    if (saved != owner_) follow(saved);
    hold(world::draftOf(*s_));
}

void RecoveryKeeper::noteWorldOpened(const world::CopyOwner& owner) {
    if (!s_) return;
    // The copy of the world left is written whole; how it went is no news about this one.
    writer_.finish();
    writer_.takeOutcome();
    hasCopy_ = dirty_ = switched_ = false;
    follow(owner);
    hold(world::draftOf(*s_));
}

void RecoveryKeeper::catchUp() {
    if (!s_ || writing_) return;
    std::optional<WorldDraft> draft;
    if (!asHeld(draft)) dirty_ = true;
    if (dirty_) write(draft ? std::move(*draft) : world::draftOf(*s_));
    waitForCopies();
}

void RecoveryKeeper::waitForCopies() {
    writer_.finish();
    takeOutcome();
}

void RecoveryKeeper::end(Ending ending) {
    if (!s_) return;
    if (ending == Ending::QUIT) catchUp();
    if (ending == Ending::DISCARD) writer_.drop();
    writer_.stop();  // every copy handed over is on disk, or dropped, before the lock goes
    if (ending == Ending::DISCARD) world::removeRecoveryCopy(path_);
    lock_.release();
    if (m_->idleWork() == this) m_->setIdleWork(nullptr);
    s_ = nullptr;
    m_ = nullptr;
}

std::optional<std::string> RecoveryKeeper::takeNotice() {
    return std::exchange(notice_, std::nullopt);
}

void RecoveryKeeper::passEnded(platform::Machine& m, bool keyTaken) {
    if (!s_ || writing_) return;
    takeOutcome();
    if (keyTaken) {
        // A pass with a key never writes; the next one, if quiet, looks at once.
        keysSinceCheck_ = true;
        m.wakeBy(m.clock());
        return;
    }
    if (!dirty_ && !keysSinceCheck_) return;
    std::optional<WorldDraft> draft;
    if (keysSinceCheck_) {  // a dialog may have changed what it holds
        keysSinceCheck_ = false;
        if (!asHeld(draft)) dirty_ = true;
    }
    if (!dirty_) {
        switched_ = false;
        return;
    }
    const double now = m.clock();
    // The clock counts from midnight: a time before the last write means a new day.
    const bool due = switched_ || !written_ || now - lastWrite_ >= INTERVAL || now < lastWrite_;
    if (!due) {
        m.wakeBy(lastWrite_ + INTERVAL);  // a quiet editor still writes it then
        return;
    }
    lastWrite_ = now;
    written_ = true;
    write(draft ? std::move(*draft) : world::draftOf(*s_));
}

void RecoveryKeeper::programEnding(platform::Machine&) {
    catchUp();
}

void RecoveryKeeper::write(WorldDraft draft) {
    writing_ = true;
    switched_ = false;
    platform::Result<world::WorldFileParts> parts = world::draftFileParts(draft, s_->store);
    // A dialog's edit that no board can take (a program too long for it) keeps nothing else out.
    if (!parts && !s_->unfinished.empty()) parts = world::openWorldFileParts(*s_);
    // Font changes not saved go beside the copy: glyph edits, or a font a dialog chose.
    const bool fontUnsaved =
        world::fontHasUnsavedChanges(*s_) || draft.font != s_->editor.workingFont;
    const std::optional<font::Font> font =
        fontUnsaved ? std::optional<font::Font>(draft.font) : std::nullopt;
    const int openBoard = draft.world.currentBoard;
    // A copy with no folder to go to fails here, at once; one whose folder held the last copy
    // fails, if at all, on the writer's thread. Why is not shown: the sidebar says only that
    // no copy is kept.
    const bool folder = (hasCopy_ && !failing_) || static_cast<bool>(world::makeCopyFolder(path_));
    writing_ = false;
    // A draft that cannot be written as it is will not be tried again until it changes.
    hold(std::move(draft));
    if (!parts || !folder) return failed();
    writer_.hand({path_, std::move(*parts), font, openBoard});
    dirty_ = false;
    hasCopy_ = true;
}

void RecoveryKeeper::takeOutcome() {
    const std::optional<bool> written = writer_.takeOutcome();
    if (!written) return;
    if (*written)
        failing_ = false;
    else
        failed();
}

void RecoveryKeeper::failed() {
    if (!failing_) notice_ = "No recovery copy";
    failing_ = true;
    dirty_ = true;
}

bool openAnyway(platform::Machine& m, const world::CopyOwner& owner, const std::string& name) {
    const std::optional<int> other = world::otherEditor(owner);
    if (!other) return true;
    std::vector<std::string> lines = world::messageLines(
        {name + " is open in another editor (process " + std::to_string(*other) + ")."});
    lines.push_back("Open it anyway? (Y/N)");
    return dialogs::askYesNo(m, lines);
}

std::optional<std::string> offerRecoveryCopies(platform::Machine& m, world::Session& s,
                                               const world::CopyOwner& owner) {
    for (const world::FoundCopy& copy : world::copiesToOffer(owner)) {
        if (!confirm(m, "Recover unsaved edits? (Y/N)")) {
            world::removeRecoveryCopy(copy.path);
            continue;
        }
        if (world::openRecoveryCopy(m, s, copy.path)) return copy.path;
    }
    return std::nullopt;
}

}  // namespace shell
