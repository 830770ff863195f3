/*
 * Keeps an undo list for each board as differences between board states, each with old and new
 * values, so that one step serves both undo and redo. follow opens a board and copies it as the
 * tip; record compares the board with the tip, stores the difference and moves the tip on; undo
 * and redo apply steps to the board and the tip alike; leave closes the board with a fingerprint
 * that follow checks at the next opening. In each list, the steps before the position are done and
 * those from it on are undone.
 */
#include "world/session/undo_history.h"

#include <algorithm>
#include <cstring>

#include "platform/fingerprint.h"

namespace world {

namespace {

std::array<uint8_t, 3> cellValues(const Board& board, int cell) {
    // Past the grid only the stat index is tracked; element and colour read as 0 here, and
    // applyStep leaves them alone.
    if (cell > BOARD_CELLS) return {0, 0, board.statIndex[cell]};
    return {board.element[cell], board.colour[cell], board.statIndex[cell]};
}

size_t recordBytes(const std::optional<StatRecord>& record) {
    return record ? record->capacity() : 0;
}

// Whether the cells [first, first + count) of the three layers are the same on both boards.
bool sameCells(const Board& a, const Board& b, int first, int count) {
    const auto same = [&](const auto& x, const auto& y) {
        return std::memcmp(x.data() + first, y.data() + first, static_cast<size_t>(count)) == 0;
    };
    return same(a.element, b.element) && same(a.colour, b.colour) && same(a.statIndex, b.statIndex);
}

}  // namespace

bool UndoStep::empty() const {
    return cells.empty() && slots.empty() && !settings && !statCount && !title;
}

size_t UndoStep::bytes() const {
    size_t total = sizeof(UndoStep) + cells.capacity() * sizeof(CellChange) +
                   slots.capacity() * sizeof(SlotChange);
    for (const SlotChange& slot : slots)
        total += recordBytes(slot.before) + recordBytes(slot.after);
    if (title) total += title->before.capacity() + title->after.capacity();
    return total;
}

// The result lists each changed cell and slot once, with full values on both sides; join relies on
// that single entry per cell.
UndoStep differences(const Board& from, const std::string& fromTitle, const Board& to,
                     const std::string& toTitle) {
    UndoStep step;
    // Row by row, so that a plot costs a comparison of each row and a look at one.
    for (int first = 1; first <= BOARD_CELLS; first += BOARD_WIDTH) {
        if (sameCells(from, to, first, BOARD_WIDTH)) continue;
        for (int cell = first; cell < first + BOARD_WIDTH; ++cell) {
            const auto before = cellValues(from, cell);
            const auto after = cellValues(to, cell);
            if (before != after) step.cells.push_back({static_cast<uint16_t>(cell), before, after});
        }
    }
    // The row loop ends at BOARD_CELLS, so this cell needs its own comparison.
    if (from.statIndex[OFF_GRID_CELL] != to.statIndex[OFF_GRID_CELL])
        step.cells.push_back({static_cast<uint16_t>(OFF_GRID_CELL), cellValues(from, OFF_GRID_CELL),
                              cellValues(to, OFF_GRID_CELL)});
    for (int slot = 1; slot <= MAX_STATS; ++slot)
        if (from.stats[slot] != to.stats[slot])
            step.slots.push_back({static_cast<uint8_t>(slot), from.stats[slot], to.stats[slot]});
    if (from.settings != to.settings)
        step.settings = Change<BoardSettings>{from.settings, to.settings};
    if (from.statCount != to.statCount) step.statCount = Change<int>{from.statCount, to.statCount};
    if (fromTitle != toTitle) step.title = Change<std::string>{fromTitle, toTitle};
    return step;
}

// Values are set, not adjusted, and whatever the step does not list stays as it is. The board must
// therefore stand at the step's before state (or at its after state when going back) for the
// result to be right.
void applyStep(const UndoStep& step, bool forward, Board& board, std::string& title) {
    for (const CellChange& change : step.cells) {
        const auto& values = forward ? change.after : change.before;
        if (change.cell <= BOARD_CELLS) {
            board.element[change.cell] = values[0];
            board.colour[change.cell] = values[1];
        }
        board.statIndex[change.cell] = values[2];
    }
    for (const SlotChange& change : step.slots)
        board.stats[change.slot] = forward ? change.after : change.before;
    if (step.settings) board.settings = forward ? step.settings->after : step.settings->before;
    if (step.statCount) board.statCount = forward ? step.statCount->after : step.statCount->before;
    if (step.title) title = forward ? step.title->after : step.title->before;
}

// Covers the same parts of a board as differences; a part added there has to be added here, or
// follow would keep steps that no longer fit.
uint64_t boardFingerprint(const Board& board, const std::string& title) {
    platform::Fingerprint print;
    print.add(board.element.data(), board.element.size());
    print.add(board.colour.data(), board.colour.size());
    print.add(board.statIndex.data(), board.statIndex.size());
    const BoardSettings& settings = board.settings;
    // Spelled out byte by byte so that struct padding and the host's byte order do not count. A
    // time limit of 300 gives 44, then 1.
    const uint8_t bytes[] = {settings.maxShots,
                             settings.dark,
                             settings.exits[0],
                             settings.exits[1],
                             settings.exits[2],
                             settings.exits[3],
                             settings.restartWhenZapped,
                             static_cast<uint8_t>(settings.timeLimit & 0xFF),
                             static_cast<uint8_t>(static_cast<uint16_t>(settings.timeLimit) >> 8)};
    print.add(bytes, sizeof bytes);
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        const std::optional<StatRecord>& record = board.stats[slot];
        // The length comes first, so that an empty slot and an empty record differ.
        print.addNumber(record ? record->size() + 1 : 0);
        if (record) print.add(record->data(), record->size());
    }
    print.addNumber(static_cast<uint64_t>(board.statCount));
    print.addNumber(title.size());
    print.add(title.data(), title.size());
    return print.value;
}

void UndoHistory::follow(int index, const Board& board, const std::string& title) {
    Steps& steps = boards_[index];
    // A board changed since leave no longer matches the values in its steps, so they are dropped.
    if (!steps.steps.empty() && steps.tipFingerprint != boardFingerprint(board, title))
        steps = Steps{};
    openIndex_ = index;
    tip_ = board;
    tipTitle_ = title;
    open_ = false;
}

void UndoHistory::leave(const Board* storedBoard) {
    if (openIndex_ < 0) return;
    if (!storedBoard) {
        boards_.erase(openIndex_);
        openIndex_ = -1;
        open_ = false;
        return;
    }
    const Board& stored = *storedBoard;
    Steps& steps = open();
    // The stored board may differ from the one edited. Without a step for that difference, older
    // steps would be applied to a board they were not made on. Passing one title for both sides
    // keeps the title out of the step.
    UndoStep renumbering = differences(tip_, tipTitle_, stored, tipTitle_);
    if (!renumbering.empty() && !steps.steps.empty()) {
        renumbering.shown = false;
        const size_t bytes = renumbering.bytes();
        const auto at = steps.steps.begin() + static_cast<std::ptrdiff_t>(steps.position);
        // With steps A and B and B undone (position 1), the list becomes A, renumbering, reverse,
        // B with position 2: undo goes back through the renumbering to A, and redo goes through
        // the reverse to B.
        if (steps.position < steps.steps.size()) {
            // Undone steps follow, made on the board as it was: they are reached again
            // through the renumbering's reverse.
            UndoStep reverse = differences(stored, tipTitle_, tip_, tipTitle_);
            reverse.shown = false;
            steps.bytes += reverse.bytes();
            steps.steps.insert(at, std::move(reverse));
        }
        steps.bytes += bytes;
        // The place is worked out anew because the insertion above invalidates the iterator.
        steps.steps.insert(steps.steps.begin() + static_cast<std::ptrdiff_t>(steps.position),
                           std::move(renumbering));
        ++steps.position;
        trim(steps);
    }
    // Taken of the stored board, the state follow must find to keep the steps.
    steps.tipFingerprint = boardFingerprint(stored, tipTitle_);
    openIndex_ = -1;
    open_ = false;
}

void UndoHistory::forget() {
    boards_.clear();
    openIndex_ = -1;
    open_ = false;
}

bool UndoHistory::record(const Board& board, const std::string& title, const char* name,
                         bool joins) {
    if (openIndex_ < 0) return false;
    UndoStep step = differences(tip_, tipTitle_, board, title);
    if (step.empty()) return false;
    applyStep(step, true, tip_, tipTitle_);
    Steps& steps = open();
    // Joining needs an open step with nothing undone after it. The step's size is taken off and
    // added again, as join may grow it.
    if (joins && open_ && steps.position == steps.steps.size() && !steps.steps.empty()) {
        UndoStep& last = steps.steps.back();
        steps.bytes -= last.bytes();
        join(last, std::move(step));
        steps.bytes += last.bytes();
        trim(steps);
        return true;
    }
    // Only the pointer is kept, so the name must outlive the history.
    step.name = name;
    if (joins) {
        // Holds for each cell the place of its change in the open step, or -1, so that join finds
        // a cell without a search.
        openCells_.fill(-1);
        for (size_t i = 0; i < step.cells.size(); ++i)
            openCells_[step.cells[i].cell] = static_cast<int16_t>(i);
    }
    push(std::move(step));
    open_ = joins;
    return true;
}

void UndoHistory::push(UndoStep step) {
    Steps& steps = open();
    // A new edit discards the undone steps: with 5 steps at position 3, two go and the new one
    // becomes the fourth.
    while (steps.steps.size() > steps.position) {
        steps.bytes -= steps.steps.back().bytes();
        steps.shown -= steps.steps.back().shown;
        steps.steps.pop_back();
    }
    steps.bytes += step.bytes();
    steps.shown += step.shown;
    steps.steps.push_back(std::move(step));
    ++steps.position;
    trim(steps);
}

// Only done steps are dropped: the undone ones after the position are bounded by the steps
// that were done before them.
void UndoHistory::trim(Steps& steps) {
    // Stops at one done step, so a single step larger than MAX_BYTES is still kept. Hidden steps
    // add to the bytes but not to the count of shown ones.
    while (steps.position > 1 && (steps.shown > MAX_STEPS || steps.bytes > MAX_BYTES)) {
        steps.bytes -= steps.steps.front().bytes();
        steps.shown -= steps.steps.front().shown;
        steps.steps.pop_front();
        --steps.position;
    }
}

// The older before and the newer after are kept: 1 to 2 joined with 2 to 3 gives 1 to 3. A cell
// set back to its first value keeps its entry.
void UndoHistory::join(UndoStep& into, UndoStep&& step) {
    for (const CellChange& change : step.cells) {
        int16_t& at = openCells_[change.cell];
        if (at >= 0) {
            into.cells[static_cast<size_t>(at)].after = change.after;
            continue;
        }
        at = static_cast<int16_t>(into.cells.size());
        into.cells.push_back(change);
    }
    for (SlotChange& change : step.slots) {
        const auto known = std::find_if(into.slots.begin(), into.slots.end(),
                                        [&](const SlotChange& s) { return s.slot == change.slot; });
        if (known != into.slots.end())
            known->after = std::move(change.after);
        else
            into.slots.push_back(std::move(change));
    }
    const auto joinChange = [](auto& kept, auto& added) {
        if (!added) return;
        if (kept)
            kept->after = std::move(added->after);
        else
            kept = std::move(added);
    };
    joinChange(into.settings, step.settings);
    joinChange(into.statCount, step.statCount);
    joinChange(into.title, step.title);
}

bool UndoHistory::hasShown(size_t from, size_t to) {
    const Steps& steps = open();
    for (size_t i = from; i < to; ++i)
        if (steps.steps[i].shown) return true;
    return false;
}

std::optional<const char*> UndoHistory::undo(Board& board, std::string& title) {
    if (openIndex_ < 0) return std::nullopt;
    open_ = false;
    Steps& steps = open();
    // Only a shown step ends the loop below, so without one it would run past the start of the
    // list.
    if (!hasShown(0, steps.position)) return std::nullopt;
    for (;;) {
        const UndoStep& step = steps.steps[--steps.position];
        applyStep(step, false, board, title);
        // The tip moves with the board, so that the next record does not take the undo for an
        // edit. Changes to the board must be recorded before undo is called, as the steps fit only
        // the tip's state.
        applyStep(step, false, tip_, tipTitle_);
        if (step.shown) return step.name;
    }
}

std::optional<const char*> UndoHistory::redo(Board& board, std::string& title) {
    if (openIndex_ < 0) return std::nullopt;
    open_ = false;
    Steps& steps = open();
    if (!hasShown(steps.position, steps.steps.size())) return std::nullopt;
    for (;;) {
        // The loop ends right behind a shown step; hidden steps after it wait for the next redo.
        const UndoStep& step = steps.steps[steps.position++];
        applyStep(step, true, board, title);
        applyStep(step, true, tip_, tipTitle_);
        if (step.shown) return step.name;
    }
}

size_t UndoHistory::shownSteps(int index) const {
    // A lookup with find, unlike indexing, adds no empty entry for a board without history.
    const auto found = boards_.find(index);
    return found == boards_.end() ? 0 : found->second.shown;
}

size_t UndoHistory::bytes(int index) const {
    const auto found = boards_.find(index);
    return found == boards_.end() ? 0 : found->second.bytes;
}

}  // namespace world
