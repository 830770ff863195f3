/*
 * Turns a record into one string of bytes and back, and keeps it in a file named after the
 * folder's fingerprint. Encoder and decoder go through the fields in the same order and pass no
 * field names, so a field added, dropped or moved on one side must be matched on the other, with a
 * new VERSION to turn older records away. Decoding gives a record only when the header matches,
 * the reads end cleanly and both the undo history and the block decode. EditorPlace is the part
 * copied out of the editor state and later put back into it.
 */
#include "shell/hand_off/test_run_record.h"

#include <cstdio>

#include "platform/dos_files.h"
#include "platform/fingerprint.h"
#include "platform/safe_write.h"
#include "platform/state_folder.h"
#include "world/session/saved_bytes.h"

namespace shell {

using world::SavedBytesReader;
using world::SavedBytesWriter;

namespace {

constexpr std::string_view MAGIC = "QUILLAN TEST RUN\n";
constexpr int64_t VERSION = 1;
// The most bytes, 65,536, that decoding allows for each path, file name or owner key.
constexpr size_t LONGEST_PATH = 64 * 1024;
constexpr size_t LONGEST_PART =
    SIZE_MAX / 2;  // the undo history and the block: the file bounds them

void writePlace(SavedBytesWriter& out, const EditorPlace& place) {
    out.number(place.x);
    out.number(place.y);
    out.byte(place.colour);
    out.number(place.pattern);
    out.byte(place.defaultColours);
    // Entry 0 of the array is not saved: the slots in use run from 1 to SLOT_COUNT.
    for (int slot = 1; slot <= world::SLOT_COUNT; ++slot) {
        out.byte(place.slots[slot].element);
        out.byte(place.slots[slot].colour);
        world::writeStatSlot(out, place.slots[slot].stat);
    }
}

EditorPlace readPlace(SavedBytesReader& in) {
    EditorPlace place;
    // The cursor has to lie on the board, since tiles are indexed with it, so both ranges start at
    // 1; the pattern's starts at 0, which is a pattern of its own.
    place.x = static_cast<int>(in.number(1, world::BOARD_WIDTH));
    place.y = static_cast<int>(in.number(1, world::BOARD_HEIGHT));
    place.colour = in.byte();
    place.pattern = static_cast<int>(in.number(0, world::LAST_PATTERN));
    place.defaultColours = in.byte() != 0;
    for (int slot = 1; slot <= world::SLOT_COUNT; ++slot) {
        place.slots[slot].element = in.byte();
        place.slots[slot].colour = in.byte();
        place.slots[slot].stat = world::readStatSlot(in);
    }
    return place;
}

}  // namespace

EditorPlace EditorPlace::of(const world::EditorState& editor) {
    // The values follow the order in which EditorPlace declares its members, so reordering them
    // there means reordering them here.
    return {editor.x, editor.y, editor.colour, editor.pattern, editor.defaultColours, editor.slots};
}

void EditorPlace::applyTo(world::EditorState& editor) const {
    editor.x = x;
    editor.y = y;
    editor.colour = colour;
    editor.pattern = pattern;
    editor.defaultColours = defaultColours;
    editor.slots = slots;
    // With draw mode left on, the first frame of the main loop would already plot at the cursor.
    editor.drawMode = false;
}

std::string testRunRecordPath(const std::string& folder) {
    const std::string state = platform::stateFolder();
    if (state.empty()) return {};
    // Room for sixteen hexadecimal digits and the closing null: a fingerprint of 255 gives
    // 00000000000000ff.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(platform::fingerprintOf(folder)));
    return state + "/test-run-" + digits + ".state";
}

std::string encodeTestRunRecord(const TestRunRecord& record) {
    SavedBytesWriter out;
    out.text(MAGIC);
    out.number(VERSION);
    out.text(record.folder);
    // The names are written without a count, so the array's fixed size of three is part of the
    // format.
    for (const std::string& name : record.handOffFiles) out.text(name);
    out.text(record.worldFileName);
    out.number(static_cast<int64_t>(record.stateFileFingerprint));
    out.text(record.owner.key);
    out.byte(record.owner.newWorld);
    out.number(record.pid);
    out.byte(record.unsaved);
    writePlace(out, record.place);
    out.text(record.undo.encode());
    out.text(world::encodeBlock(record.clipboard));
    return out.take();
}

std::optional<TestRunRecord> decodeTestRunRecord(std::string_view bytes) {
    SavedBytesReader in(bytes);
    // VERSION is both the lower and the upper bound, so a record of another version is given up
    // before its first field is read.
    if (in.text(MAGIC.size()) != MAGIC || in.number(VERSION, VERSION) != VERSION)
        return std::nullopt;
    TestRunRecord record;
    record.folder = in.text(LONGEST_PATH);
    for (std::string& name : record.handOffFiles) name = in.text(LONGEST_PATH);
    record.worldFileName = in.text(LONGEST_PATH);
    // A fingerprint with its top bit set was written as a negative number; the full signed range
    // lets it through, and the cast back restores the same 64 bits.
    record.stateFileFingerprint = static_cast<uint64_t>(in.number(INT64_MIN, INT64_MAX));
    record.owner.key = in.text(LONGEST_PATH);
    record.owner.newWorld = in.byte() != 0;
    record.pid = static_cast<int>(in.number(1, INT32_MAX));
    record.unsaved = in.byte() != 0;
    record.place = readPlace(in);
    const std::string undo = in.text(LONGEST_PART);
    const std::string clipboard = in.text(LONGEST_PART);
    // One test answers for the reads above. The undo history and the block are decoded only after
    // it, and if either fails the whole record is dropped.
    if (!in.done()) return std::nullopt;
    std::optional<world::UndoHistory> history = world::UndoHistory::decode(undo);
    std::optional<world::Block> block = world::decodeBlock(clipboard);
    if (!history || !block) return std::nullopt;
    record.undo = std::move(*history);
    record.clipboard = std::move(*block);
    return record;
}

platform::Status writeTestRunRecord(const TestRunRecord& record) {
    const std::string path = testRunRecordPath(record.folder);
    if (path.empty()) return platform::Failure{"There is no state folder"};
    // The path was built with a slash before the file name, so the search finds one and what
    // precedes it is the state folder.
    if (platform::Status made = platform::makePrivateFolder(path.substr(0, path.find_last_of('/')));
        !made)
        return made;
    return platform::writeFileSafely(path, encodeTestRunRecord(record));
}

std::optional<TestRunRecord> readTestRunRecord(const std::string& folder) {
    const std::string path = testRunRecordPath(folder);
    if (path.empty()) return std::nullopt;
    const std::optional<platform::FilePart> file = platform::readFilePart(path, SIZE_MAX);
    if (!file) return std::nullopt;
    return decodeTestRunRecord(file->bytes);
}

void removeTestRunRecord(const std::string& folder) {
    // A record that cannot be removed vouches only for the state file whose fingerprint it
    // holds, and the next test run's record replaces it.
    (void)platform::removeHostFile(testRunRecordPath(folder));
}

}  // namespace shell
