#include "shell/test_run.h"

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
#include "platform/safe_write.h"
#include "platform/text_lines.h"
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

bool writeFontProgram(platform::Machine& m, const Session& s) {
    if (font::writeFontFile(TEST_FONT_FILE, s.editor.workingFont)) return true;
    tellNotStarted(m, TEST_FONT_FILE, "");
    return false;
}

bool writeStateFile(platform::Machine& m, const World& w) {
    const std::string lines =
        std::to_string(w.startingBoard) + "\r\n" + w.name + "\r\n" + w.fileName + "\r\n";
    std::string error;
    if (platform::writeFileSafely(platform::resolveFileName(TEST_STATE_FILE), lines, error))
        return true;
    tellNotStarted(m, TEST_STATE_FILE, error);
    return false;
}

// The test world starts on the open board and carries the test name; the world in memory
// keeps its own starting board and name, whether the file could be written or not (when not,
// writeWorldFile has said why).
bool writeTestWorld(platform::Machine& m, Session& s) {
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

}  // namespace

void startTestRun(platform::Machine& m, Session& s) {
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
    if (!world::storeCurrentBoard(m, s) || !writeStateFile(m, s.world)) {
        platform::removeFile(TEST_FONT_FILE);
        return;
    }
    if (!writeTestWorld(m, s)) {
        platform::removeFile(TEST_STATE_FILE);
        platform::removeFile(TEST_FONT_FILE);
        return;
    }
    throw platform::ProgramEnd{TEST_RUN_STATUS};
}

void resumeTestRun(platform::Machine& m, Session& s) {
    // Without the font program the font stays the one the test world brought when it was
    // opened: the font program it names, or the standard font.
    if (const std::optional<font::Font> handedOver = font::readFontFile(TEST_FONT_FILE)) {
        s.editor.workingFont = *handedOver;
        font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
    }

    const std::optional<platform::FilePart> state =
        platform::readFilePart(TEST_STATE_FILE, STATE_FILE_LIMIT);
    if (state && state->length <= STATE_FILE_LIMIT) restoreState(state->bytes, s.world);
    s.files.noteWorldRead(s.world.fileName);  // the world tested came from that file

    for (const char* file : {TEST_WORLD_FILE, TEST_STATE_FILE, TEST_FONT_FILE})
        platform::removeFile(file);
}

}  // namespace shell
