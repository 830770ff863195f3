#include "shell/test_run.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/message_box.h"
#include "font/font_install.h"
#include "font/glyphs/font_file.h"
#include "platform/dos_files.h"
#include "platform/fingerprint.h"
#include "platform/process_lock.h"
#include "platform/safe_write.h"
#include "platform/state_folder.h"
#include "platform/text_lines.h"
#include "world/format/board_record.h"
#include "world/world_messages.h"
#include "world/world_writer.h"

namespace shell {

using world::Session;
using world::World;

namespace {

// A number, a name of at most 20 characters and a path: a larger file is not a state file.
constexpr size_t STATE_FILE_LIMIT = 64 * 1024;

void tellNotStarted(platform::Machine& m, const std::string& fileName, const std::string& why) {
    dialogs::showMessage(
        m, world::messageLines({"The test run did not start: " + fileName +
                                    " could not be written" + (why.empty() ? "" : ": " + why) + ".",
                                "Editing goes on.", "Press any key."}));
}

// Any of the hand-off files may be missing. One that cannot be removed is written over by the
// next test run, and a state file left without its record is never taken up.
void removeHandOffFiles(std::initializer_list<const char*> files) {
    for (const char* file : files) (void)platform::removeFile(file);
}

[[nodiscard]] bool writeFontProgram(platform::Machine& m, const Session& s) {
    if (font::writeFontFile(TEST_FONT_FILE, s.editor.workingFont)) return true;
    tellNotStarted(m, TEST_FONT_FILE, "");
    return false;
}

std::string stateFileOf(const World& w) {
    return std::to_string(w.startingBoard) + "\r\n" + w.name + "\r\n" + w.fileName + "\r\n";
}

[[nodiscard]] bool writeStateFile(platform::Machine& m, const std::string& lines) {
    const platform::Status written =
        platform::writeFileSafely(platform::resolveFileName(TEST_STATE_FILE), lines);
    if (written) return true;
    tellNotStarted(m, TEST_STATE_FILE, written.error().what);
    return false;
}

// The record of what was written, and what the editor takes up again afterwards. The undo
// history carried is the loop's with the open board left as the test world gives it back (its
// stats renumbered as a board switch would), so that its steps fit the board resumed.
[[nodiscard]] bool writeRecord(platform::Machine& m, Session& s, LoopState& loop,
                               const std::string& lines) {
    loop.recovery.catchUp();  // the copy holds the world as the test run hands it over
    TestRunRecord record;
    record.folder = platform::absolutePath(".");
    record.handOffFiles = {TEST_WORLD_FILE, TEST_FONT_FILE, TEST_STATE_FILE};
    record.worldFileName = s.world.fileName;
    record.stateFileFingerprint = platform::fingerprintOf(lines);
    record.owner =
        loop.recovery.started() ? loop.recovery.owner() : world::ownerOfOpening(s.world.fileName);
    record.pid = platform::thisProcessId();
    record.unsaved = loop.recovery.unsaved();
    record.place = EditorPlace::of(s.editor);
    record.undo = loop.undo;
    const std::optional<std::string> stored = s.store.read(s.world.currentBoard);
    std::optional<world::DecodedBoard> decoded;
    if (stored)
        if (world::Parsed<world::DecodedBoard> board = world::decodeBoardRecord(*stored))
            decoded = std::move(*board);
    record.undo.leave(decoded ? &decoded->board : nullptr);
    record.clipboard = loop.clipboard;
    const platform::Status written = writeTestRunRecord(record);
    if (written) return true;
    tellNotStarted(m, "the test run's record", written.error().what);
    return false;
}

// The test world starts on the open board and carries the test name; the world in memory
// keeps its own starting board and name, whether the file could be written or not (when not,
// writeWorldFile has said why).
[[nodiscard]] bool writeTestWorld(platform::Machine& m, Session& s) {
    World& w = s.world;
    const int16_t startingBoard = w.startingBoard;
    const std::string name = w.name;
    w.startingBoard = static_cast<int16_t>(w.currentBoard);
    w.name = TEST_WORLD_NAME;
    const bool written = world::writeWorldFile(m, s, TEST_WORLD_FILE);
    w.startingBoard = startingBoard;
    w.name = name;
    return written;
}

std::optional<int16_t> startingBoardOf(std::string_view line) {
    int16_t board = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), board);
    if (error != std::errc() || end != line.data() + line.size()) return std::nullopt;
    return board;
}

// Only whole lines count: the last one must have its line end.
std::vector<std::string_view> endedLines(std::string_view text) {
    std::vector<std::string_view> lines = platform::textLines(text);
    if (!lines.empty() && text.back() != '\n' && text.back() != '\r') lines.pop_back();
    return lines;
}

void restoreState(std::string_view text, World& w) {
    const std::vector<std::string_view> lines = endedLines(text);
    if (lines.size() > 0)
        if (const std::optional<int16_t> board = startingBoardOf(lines[0]))
            w.startingBoard = *board;
    if (lines.size() > 1 && lines[1].size() <= world::NAME_LENGTH) w.name = lines[1];
    if (lines.size() > 2 && !lines[2].empty()) w.fileName = lines[2];
}

// Whether the record says this editor wrote the state file here, as it is.
bool wroteStateFile(const std::optional<TestRunRecord>& record, const std::string& folder,
                    std::string_view lines) {
    if (!record || record->folder != folder) return false;
    const std::array<std::string, 3> names{TEST_WORLD_FILE, TEST_FONT_FILE, TEST_STATE_FILE};
    const std::vector<std::string_view> ended = endedLines(lines);
    return record->handOffFiles == names &&
           record->stateFileFingerprint == platform::fingerprintOf(lines) && ended.size() == 3 &&
           ended[2] == record->worldFileName;
}

std::vector<std::string> noStateFileMessage() {
    return world::messageLines({std::string(TEST_STATE_FILE) +
                                    " is missing, so the test run is not taken up: the test "
                                    "world opens as it is, under its own name. " +
                                    TEST_WORLD_FILE + " and " + TEST_FONT_FILE +
                                    " are left as they are.",
                                "Press any key."});
}

std::vector<std::string> foreignStateFileMessage() {
    return world::messageLines({std::string(TEST_STATE_FILE) +
                                    " is not the one this editor wrote for its last test run "
                                    "here, so no name is taken from it: the test world keeps "
                                    "its own name, " +
                                    TEST_WORLD_FILE + ". The hand-off files are left as they are.",
                                "Press any key."});
}

}  // namespace

void startTestRun(platform::Machine& m, Session& s, LoopState& loop) {
    if (s.editor.compatibilityMode) return;
    if (!m.runsOtherPrograms()) {
        dialogs::showMessage(m, world::messageLines({"The test run needs the desktop editor: the "
                                                     "game cannot run here.",
                                                     "Press any key."}));
        return;
    }
    // The test world goes last: whichever file fails, no test world is left to be taken for a
    // whole one, and what was written before it is removed again.
    if (!writeFontProgram(m, s)) return;
    const std::string lines = stateFileOf(s.world);
    if (!world::storeCurrentBoard(m, s) || !writeStateFile(m, lines)) {
        removeHandOffFiles({TEST_FONT_FILE});
        return;
    }
    const std::string folder = platform::absolutePath(".");
    if (!writeRecord(m, s, loop, lines) || !writeTestWorld(m, s)) {
        removeTestRunRecord(folder);
        removeHandOffFiles({TEST_STATE_FILE, TEST_FONT_FILE});
        return;
    }
    throw platform::ProgramEnd{TEST_RUN_STATUS};
}

TestRunResume resumeTestRun(platform::Machine& m, Session& s) {
    const std::optional<platform::FilePart> state =
        platform::readFilePart(TEST_STATE_FILE, STATE_FILE_LIMIT);
    if (!state) return {std::nullopt, noStateFileMessage()};

    // Without the font program the font stays the one the test world brought when it was
    // opened: the font program it names, or the standard font.
    if (const std::optional<font::Font> handedOver = font::readFontFile(TEST_FONT_FILE)) {
        s.editor.workingFont = *handedOver;
        font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
    }

    const std::string folder = platform::absolutePath(".");
    std::optional<TestRunRecord> record = readTestRunRecord(folder);
    if (state->length > STATE_FILE_LIMIT || !wroteStateFile(record, folder, state->bytes))
        return {std::nullopt, foreignStateFileMessage()};
    restoreState(state->bytes, s.world);
    // The world tested came from that file, unless it came from none of its own (a salvage).
    const bool ownFile = world::fileOwner(s.world.fileName) == record->owner;
    s.files.noteWorldRead(ownFile ? s.world.fileName : std::string());
    record->place.applyTo(s.editor);
    removeHandOffFiles({TEST_WORLD_FILE, TEST_STATE_FILE, TEST_FONT_FILE});
    removeTestRunRecord(folder);
    return {std::move(record), {}};
}

}  // namespace shell
