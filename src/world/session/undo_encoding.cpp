// The byte form of the undo history: a version, then each board's index, position, fingerprint
// and steps, each step's changes as lists. The memory figures are counted again on the way in.
#include <set>

#include "world/session/saved_bytes.h"
#include "world/session/undo_history.h"

namespace world {

namespace {

constexpr std::string_view MAGIC = "QUILLAN UNDO\n";
constexpr int64_t VERSION = 1;
constexpr int64_t MOST_STEPS = 1'000'000;
// The writer checks none of these limits, while a longer name or title makes decode refuse the
// whole history, so step names must stay within 64 bytes.
constexpr size_t LONGEST_NAME = 64;
constexpr size_t LONGEST_TITLE = 255;
constexpr size_t MOST_NAMES = 256;

// Step names last as long as the program; names read back are kept once each.
const char* keptName(const std::string& name) {
    // Steps keep bare pointers to their names. A set never moves its strings when it grows, so a
    // pointer handed out earlier stays good.
    static std::set<std::string> names;
    // With 256 names kept, an unknown one reads as Edit, so files cannot make the set grow without
    // end; known names are still found.
    if (names.size() >= MOST_NAMES && !names.count(name)) return "Edit";
    return names.insert(name).first->c_str();
}

void writeSettings(SavedBytesWriter& out, const BoardSettings& settings) {
    out.byte(settings.maxShots);
    out.byte(settings.dark);
    for (const uint8_t exit : settings.exits) out.byte(exit);
    out.byte(settings.restartWhenZapped);
    out.number(settings.timeLimit);
}

// Fields come in the order writeSettings puts them out; a field added to one must be added to the
// other at the same place.
BoardSettings readSettings(SavedBytesReader& in) {
    BoardSettings settings;
    settings.maxShots = in.byte();
    settings.dark = in.byte();
    for (uint8_t& exit : settings.exits) exit = in.byte();
    settings.restartWhenZapped = in.byte();
    settings.timeLimit = static_cast<int16_t>(in.number(INT16_MIN, INT16_MAX));
    return settings;
}

void writeStep(SavedBytesWriter& out, const UndoStep& step) {
    out.text(step.name);
    out.byte(step.shown);
    out.number(static_cast<int64_t>(step.cells.size()));
    for (const CellChange& change : step.cells) {
        out.number(change.cell);
        for (const uint8_t value : change.before) out.byte(value);
        for (const uint8_t value : change.after) out.byte(value);
    }
    out.number(static_cast<int64_t>(step.slots.size()));
    for (const SlotChange& change : step.slots) {
        out.byte(change.slot);
        writeStatSlot(out, change.before);
        writeStatSlot(out, change.after);
    }
    out.byte(step.settings.has_value());
    if (step.settings) {
        writeSettings(out, step.settings->before);
        writeSettings(out, step.settings->after);
    }
    out.byte(step.statCount.has_value());
    if (step.statCount) {
        out.number(step.statCount->before);
        out.number(step.statCount->after);
    }
    out.byte(step.title.has_value());
    if (step.title) {
        out.text(step.title->before);
        out.text(step.title->after);
    }
}

// A cell's element and colour are any bytes; its stat index names a slot or none.
std::array<uint8_t, 3> readCellValues(SavedBytesReader& in) {
    // Braces fix the order of the three reads from left to right; as function arguments they could
    // run in any order.
    std::array<uint8_t, 3> values{in.byte(), in.byte(), in.byte()};
    if (values[2] > MAX_STATS) in.fail();
    return values;
}

UndoStep readStep(SavedBytesReader& in) {
    UndoStep step;
    const std::string name = in.text(LONGEST_NAME);
    if (name.find('\0') != std::string::npos) in.fail();  // a name is a C string
    step.name = keptName(name);
    step.shown = in.byte() != 0;
    const int64_t cells = in.number(0, OFF_GRID_CELL);
    // The test of ok ends the loop at the first failure, so a damaged count cannot keep adding
    // zeroed changes.
    for (int64_t i = 0; i < cells && in.ok(); ++i) {
        CellChange change;
        // This range, like the slot test further down, keeps applyStep within the board's arrays,
        // as it indexes with both values as they are.
        change.cell = static_cast<uint16_t>(in.number(1, OFF_GRID_CELL));
        change.before = readCellValues(in);
        change.after = readCellValues(in);
        step.cells.push_back(change);
    }
    const int64_t slots = in.number(0, MAX_STATS);
    for (int64_t i = 0; i < slots && in.ok(); ++i) {
        SlotChange change;
        change.slot = in.byte();
        if (change.slot < 1 || change.slot > MAX_STATS) in.fail();
        change.before = readStatSlot(in);
        change.after = readStatSlot(in);
        step.slots.push_back(std::move(change));
    }
    // The byte is the flag written from has_value. Here too the braces make the before value the
    // first of the pair to be read.
    if (in.byte()) step.settings = Change<BoardSettings>{readSettings(in), readSettings(in)};
    if (in.byte())
        step.statCount = Change<int>{static_cast<int>(in.number(0, MAX_STATS)),
                                     static_cast<int>(in.number(0, MAX_STATS))};
    if (in.byte()) step.title = Change<std::string>{in.text(LONGEST_TITLE), in.text(LONGEST_TITLE)};
    return step;
}

}  // namespace

// Neither the open board's index nor its tip is written. The fingerprint is the one leave last
// stored, so leave must have run on the open board for follow to accept its steps after decoding.
std::string UndoHistory::encode() const {
    SavedBytesWriter out;
    out.text(MAGIC);
    out.number(VERSION);
    out.number(static_cast<int64_t>(boards_.size()));
    for (const auto& [index, steps] : boards_) {
        out.number(index);
        out.number(static_cast<int64_t>(steps.position));
        // The cast keeps all 64 bits: a fingerprint with its top bit set goes out as a negative
        // number, and decode takes the full signed range and casts it back.
        out.number(static_cast<int64_t>(steps.tipFingerprint));
        out.number(static_cast<int64_t>(steps.steps.size()));
        for (const UndoStep& step : steps.steps) writeStep(out, step);
    }
    return out.take();
}

std::optional<UndoHistory> UndoHistory::decode(std::string_view bytes) {
    SavedBytesReader in(bytes);
    if (in.text(MAGIC.size()) != MAGIC || in.number(VERSION, VERSION) != VERSION)
        return std::nullopt;
    UndoHistory history;
    const int64_t boards = in.number(0, MAX_BOARDS);
    for (int64_t b = 0; b < boards && in.ok(); ++b) {
        const int index = static_cast<int>(in.number(0, MAX_BOARDS - 1));
        // A board listed twice would have its second list added to the first.
        if (history.boards_.count(index)) in.fail();
        Steps& steps = history.boards_[index];
        steps.position = static_cast<size_t>(in.number(0, MOST_STEPS));
        steps.tipFingerprint = static_cast<uint64_t>(in.number(INT64_MIN, INT64_MAX));
        const int64_t count = in.number(0, MOST_STEPS);
        for (int64_t i = 0; i < count && in.ok(); ++i) {
            UndoStep step = readStep(in);
            steps.bytes += step.bytes();
            steps.shown += step.shown;
            steps.steps.push_back(std::move(step));
        }
        // The position may equal the step count, when nothing is undone; beyond it, undo would
        // index past the end.
        if (steps.position > steps.steps.size()) in.fail();
    }
    // Bytes left over after the last board refuse the history just as a failed read does.
    if (!in.done()) return std::nullopt;
    return history;
}

}  // namespace world
