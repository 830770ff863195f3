// A dialog's edit that is not in the session yet (the stat editor's record, the world info
// dialog's header): while the dialog runs it registers how to put its edit into a draft of the
// world, so that the recovery copy written meanwhile holds what has been typed so far. The
// registration lasts as long as the guard; guards nest, the outer dialog's edit applied first.
#pragma once

#include <functional>
#include <vector>

#include "font/glyphs/font.h"
#include "world/format/model.h"

namespace world {

// The world as the session would hold it if every open dialog closed now: the header and board
// list, the open board and the working font. The other boards are in the store as they are.
struct WorldDraft {
    World world;
    Board board;
    font::Font font{};
};

using ApplyEdit = std::function<void(WorldDraft&)>;

// The edits registered, in the order the dialogs opened.
class UnfinishedEdits {
public:
    bool empty() const { return edits_.empty(); }
    void applyTo(WorldDraft& draft) const;

private:
    friend class UnfinishedEdit;
    std::vector<const ApplyEdit*> edits_;
};

// Registers `apply` with the edits for the guard's lifetime. `apply` reads the dialog's state
// when it is called, at any idle pass, and changes only the draft.
class UnfinishedEdit {
public:
    UnfinishedEdit(UnfinishedEdits& edits, ApplyEdit apply);
    ~UnfinishedEdit();
    UnfinishedEdit(const UnfinishedEdit&) = delete;
    UnfinishedEdit& operator=(const UnfinishedEdit&) = delete;

private:
    UnfinishedEdits& edits_;
    ApplyEdit apply_;
};

}  // namespace world
