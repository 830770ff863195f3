/*
 * Keeps pointers to the edits that live guards own and runs them on a draft in order of
 * registration.
 */
#include "world/session/unfinished_edit.h"

#include <algorithm>
#include <utility>

namespace world {

void UnfinishedEdits::applyTo(WorldDraft& draft) const {
    for (const ApplyEdit* apply : edits_) (*apply)(draft);
}

UnfinishedEdit::UnfinishedEdit(UnfinishedEdits& edits, ApplyEdit apply)
    : edits_(edits), apply_(std::move(apply)) {
    edits_.edits_.push_back(&apply_);
}

UnfinishedEdit::~UnfinishedEdit() {
    auto& list = edits_.edits_;
    // Matches by address, so inner guards' entries keep their order.
    list.erase(std::remove(list.begin(), list.end(), &apply_), list.end());
}

}  // namespace world
