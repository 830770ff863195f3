// Undo and redo for the boards of the open world. Each board keeps its own list of steps; a
// step holds only what it changed (the cells, the stat slots, the settings, the stat count and
// the title, each as it was before and after), so that undoing restores the board exactly and
// a plotted cell costs a few bytes, not a copy of the board.
//
// The history follows the open board: it keeps a copy of the board as its last step left it
// (the tip), and a step is what differs between the tip and the board after a command.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/format/model.h"

namespace world {

// One cell's element, colour and stat index before and after a step. Cell 1501 (the stat off
// the grid) has a stat index only.
struct CellChange {
    uint16_t cell = 0;
    std::array<uint8_t, 3> before{};
    std::array<uint8_t, 3> after{};
};

struct SlotChange {
    uint8_t slot = 0;
    std::optional<StatRecord> before;
    std::optional<StatRecord> after;
};

template <typename T>
struct Change {
    T before;
    T after;
};

struct UndoStep {
    // What the status line shows ("Plot", "Fill"): a text that lasts as long as the program,
    // as the command table's names do.
    const char* name = "";
    // False for a step the user did not make: the renumbering of stat slots that a board
    // switch brings (a board comes back from its record with its stats in slots 1, 2, 3, ...).
    // Undo and redo pass over such steps on the way to the next step the user made.
    bool shown = true;
    std::vector<CellChange> cells;
    std::vector<SlotChange> slots;
    std::optional<Change<BoardSettings>> settings;
    std::optional<Change<int>> statCount;
    std::optional<Change<std::string>> title;

    bool empty() const;
    // The memory the step takes, its records and vectors included.
    size_t bytes() const;
};

// What changed from one state of a board to another.
UndoStep differences(const Board& from, const std::string& fromTitle, const Board& to,
                     const std::string& toTitle);
// Puts the step's before (undo) or after (redo) values into the board and title.
void applyStep(const UndoStep& step, bool forward, Board& board, std::string& title);
// A fingerprint of a board and its title, to tell whether a board came back unchanged.
uint64_t boardFingerprint(const Board& board, const std::string& title);

class UndoHistory {
public:
    // Every board keeps its newest steps up to both limits; the oldest go first. 1000 steps
    // that each change every tile of the board fit in the byte limit, so only steps carrying
    // large programs can reach it first.
    static constexpr size_t MAX_STEPS = 1000;
    static constexpr size_t MAX_BYTES = 16 * 1024 * 1024;

    // The board the history follows (its index), or -1 before it follows one.
    int openBoard() const { return openIndex_; }
    // Follows board `index`, whose state is `board` and `title`, as the open board. Its
    // earlier steps are kept when it is as the history last left it (a board switched away
    // from and back to); otherwise they are forgotten, since they no longer fit the board.
    void follow(int index, const Board& board, const std::string& title);
    // The open board is being left; `stored` is the board as it will come back from its
    // record. The renumbering of stat slots between the two is kept as a step of its own. A
    // board that cannot come back (null) loses its steps.
    void leave(const Board* stored);
    // Forgets every board's steps (another world was opened) and follows nothing.
    void forget();

    // Ends the open step: later changes make a step of their own.
    void closeStep() { open_ = false; }
    // Records what changed on the open board since the last record, undo or redo, as a step
    // named `name`. With `joins`, the changes go into the step still open, if there is one,
    // and the step stays open for the changes after it (a draw-mode stroke). False when
    // nothing changed.
    bool record(const Board& board, const std::string& title, const char* name, bool joins);

    // Restores the open board and its title as they were before the latest step, or after the
    // next undone one; the step's name, or nothing when there is none.
    std::optional<const char*> undo(Board& board, std::string& title);
    std::optional<const char*> redo(Board& board, std::string& title);

    // The steps the user made, kept for board `index`, and the memory they take.
    size_t shownSteps(int index) const;
    size_t bytes(int index) const;

    // Every board's steps as bytes of a versioned form of this program's own (undo_encoding.cpp),
    // to be carried across a run of the game. Only boards left are kept: leave() the open board
    // first. decode gives nothing for bytes that are not such a history, whole and consistent.
    std::string encode() const;
    static std::optional<UndoHistory> decode(std::string_view bytes);

private:
    struct Steps {
        std::deque<UndoStep> steps;
        size_t position = 0;  // steps before it are done, from it on undone
        size_t shown = 0;     // steps with `shown` set
        size_t bytes = 0;
        uint64_t tipFingerprint = 0;  // of the board as the history last left it
    };

    Steps& open() { return boards_[openIndex_]; }
    // Adds a step at the position, dropping the undone steps after it and the oldest ones
    // beyond the limits.
    void push(UndoStep step);
    void trim(Steps& steps);
    void join(UndoStep& into, UndoStep&& step);
    // Whether a step the user made lies in [from, to) of the open board's list.
    bool hasShown(size_t from, size_t to);

    std::map<int, Steps> boards_;  // by board index, for the boards that have been open
    int openIndex_ = -1;
    Board tip_;
    std::string tipTitle_;
    bool open_ = false;
    // Where each cell of the open step is in its list, -1 when it is not there.
    platform::IntIndexed<int16_t, OFF_GRID_CELL + 1> openCells_{};
};

}  // namespace world
