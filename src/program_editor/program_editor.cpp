#include "program_editor/program_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "dialogs/box.h"
#include "dialogs/file_name_prompt.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/pickers.h"
#include "music/music_run.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "platform/safe_write.h"
#include "platform/text_lines.h"
#include "program_editor/help_viewer.h"
#include "program_editor/language/program_editing.h"
#include "program_editor/language/record_room.h"
#include "program_editor/language/syntax_colouring.h"
#include "program_editor/program_view.h"

namespace program_editor {

using namespace platform;

namespace {

using dialogs::ModalStep;
using platform::Key;
namespace scan = platform::scan;

constexpr int PAGE_LINES = 14;
constexpr const char* EXPORT_NAME = "EXPORT.TXT";
// More than 1024 lines of program text ever need: the line list is full long before.
constexpr size_t LARGEST_IMPORT = 16 << 20;
// Codes the character picker gives that a program line cannot hold as they are.
constexpr std::array<uint8_t, 11> REPLACED_CODES = {7, 9, 10, 11, 12, 13, 26, 28, 29, 30, 31};

bool isTypedCharacter(const Key& key) {
    return key.ch >= 32;
}

// The keys that could change the number or content of lines, dead while a block is marked so
// that the block's line indices stay valid.
bool changesLines(const Key& key) {
    return key.isChar(platform::KEY_ENTER) || key.isChar(KEY_CTRL_Y) ||
           key.isChar(platform::KEY_BACKSPACE) || key.isExtended(scan::DEL) ||
           key.isExtended(scan::F6) || key.isExtended(scan::F2) || isTypedCharacter(key);
}

void showLineLimit(platform::Machine& m) {
    using namespace dialogs;
    drawBox(m, {11, 7, 15, 54}, ALARM);
    m.setColour(onColour(LIGHT_RED, RED));
    drawCentredText(m, 12, "ERROR:");
    m.setColour(onColour(YELLOW, RED));
    drawCentredText(m, 13, "Maximum number of 1024 lines reached...");
    m.setColour(onColour(LIGHT_RED, RED));
    drawCentredText(m, 14, "Contact Tarn if you really need more lines.");
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    dialogs::waitForAnyKey(m);  // any key or a click closes the box
}

uint8_t pickedCharacter(platform::Machine& m) {
    const uint8_t code = dialogs::pickCharacter(m, 0);
    const bool replaced =
        std::find(REPLACED_CODES.begin(), REPLACED_CODES.end(), code) != REPLACED_CODES.end();
    return replaced ? 'x' : code;
}

// Lines of a text file the user picks, above the cursor line. A file that cannot be read changes
// nothing and says so.
const dialogs::FileKind TEXT_FILES{"*.TXT"};

Edit importTextFile(platform::Machine& m, ProgramEditor& e) {
    const std::string name = dialogs::selectFileName(m, TEXT_FILES);
    if (name.empty()) return {};
    const std::optional<platform::FilePart> file = platform::readFilePart(name, LARGEST_IMPORT);
    if (!file) {
        dialogs::showMessage(
            m, {"Could not read " + name + ".", "Nothing was imported.", "Press any key."});
        return {};
    }
    e.cursorColumn = 1;
    return insertLinesAbove(e, platform::textLines(file->bytes));
}

// Text to a file named by the user, who is asked before a file this run did not write is
// replaced; the editor itself does not change.
void exportText(platform::Machine& m, const std::string& text, platform::KnownFiles& files) {
    const std::string name = dialogs::promptNewFileName(
        m, EXPORT_NAME, [&files](const std::string& file) { return files.wrote(file); });
    if (name.empty()) return;
    const platform::Status written =
        platform::writeFileSafely(platform::resolveFileName(name), text);
    if (written)
        files.noteWritten(name);
    else
        dialogs::showMessage(m, {"Could not write " + name + ":", written.error().what + ".",
                                 "Nothing was written.", "Press any key."});
}

// A key of a paste under way: its characters and line ends are kept, anything else in it is
// no text and is dropped.
void collectPasted(PastedText& paste, const Key& key) {
    if (key.isChar(platform::KEY_ENTER))
        paste.endLine();
    else if (isTypedCharacter(key))
        paste.type(static_cast<char>(key.ch));
}

// Every key but Esc. Returns what happened to the lines.
Edit handleKey(platform::Machine& m, ProgramEditor& e, const Key& key,
               platform::KnownFiles& files) {
    if (key.isChar(platform::KEY_ENTER)) return splitLine(e);
    if (key.isChar(platform::KEY_BACKSPACE)) return deleteBackward(e);
    if (key.isChar(KEY_CTRL_Y)) return deleteLine(e);
    if (isTypedCharacter(key)) return typeCharacter(e, static_cast<char>(key.ch));
    if (!key.extended()) return {};
    switch (key.scan) {
        case scan::UP: --e.currentLine; break;
        case scan::DOWN: ++e.currentLine; break;
        case scan::PGUP: e.currentLine -= PAGE_LINES; break;
        case scan::PGDN: e.currentLine += PAGE_LINES; break;
        case scan::LEFT: --e.cursorColumn; break;
        case scan::RIGHT: ++e.cursorColumn; break;
        case scan::HOME: moveHome(e); break;
        case scan::END: moveEnd(e); break;
        case scan::DEL: return deleteForward(e);
        case scan::INS: e.insertMode = !e.insertMode; break;
        case scan::F4: nextWrapColumn(e); break;
        case scan::F5: e.colouring = !e.colouring; break;
        case scan::F6: return typeCharacter(e, static_cast<char>(pickedCharacter(m)));
        case scan::F7: markBlockStart(e); break;
        case scan::F8: markBlockEnd(e); break;
        case scan::F9: unmarkBlock(e); break;
        case scan::F10:
            if (e.blockMarked()) exportText(m, textFileOf(e, *e.blockStart, *e.blockEnd), files);
            break;
        case scan::F3: exportText(m, programTextFile(e), files); break;
        case scan::F2: return importTextFile(m, e);
        case scan::F1: showHelp(m); break;
        default: break;
    }
    return {};
}

// The mouse in the text: a click puts the cursor where it is (and unmarks the block); a drag
// over lines marks them as the block, the view held where the press found it, and leaves the
// cursor where it ends; the wheel scrolls WHEEL_LINES lines a notch.
class TextMouse {
public:
    static constexpr int WHEEL_LINES = 3;

    void apply(ProgramEditor& e, const Mouse& mouse) {
        if (mouse.isWheel()) {
            e.currentLine += mouse.action == MouseAction::WHEEL_UP ? -WHEEL_LINES : WHEEL_LINES;
        } else if (mouse.is(MouseAction::PRESS)) {
            pressed_ = textPlaceAt(e, e.currentLine, mouse.pos(), false);
            dragged_ = false;
        } else if (pressed_ && (mouse.is(MouseAction::DRAG) || mouse.is(MouseAction::RELEASE))) {
            const TextPlace at = *textPlaceAt(e, e.currentLine, mouse.pos(), true);
            dragged_ = dragged_ || at.line != pressed_->line;
            if (dragged_) {
                e.blockStart = std::min(pressed_->line, at.line);
                e.blockEnd = std::max(pressed_->line, at.line);
            }
            if (mouse.action == MouseAction::RELEASE) {
                if (!dragged_) unmarkBlock(e);
                const TextPlace& cursor = dragged_ ? at : *pressed_;
                e.currentLine = cursor.line;
                e.cursorColumn = cursor.column;
                pressed_.reset();
            }
        }
        clampCursor(e);
    }

private:
    std::optional<TextPlace> pressed_;  // where the left button went down on the text
    bool dragged_ = false;              // it has been moved to another line since
};

// Alt+T: the program's music from the current line on, each line shown on the middle row
// without the block; the editor carries on with the same line and cursor afterwards.
void testProgramMusic(platform::Machine& m, const ProgramEditor& e, size_t programBytes,
                      music::MusicTesterState& music) {
    ProgramEditor shown = e;
    shown.blockStart = shown.blockEnd = std::nullopt;
    const music::MusicRunView view{[&](int line) {
                                       shown.currentLine = line;
                                       drawProgramArea(m, shown, programBytes);
                                       m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
                                   },
                                   parseMovement};
    music::testMusicRun(m, music, e.lines(), e.currentLine, view);
}

// Closing with Esc. The record as the stat keeps it, or false when a program too long for its
// board is refused: the editor stays open so that nothing typed is lost, and Esc again, with no
// edit in between, closes it with the old program.
struct Closing {
    const world::StatRecord& original;
    size_t largestRecord;
    bool refused = false;
};

bool close(platform::Machine& m, world::StatRecord& record, bool edited, Closing& closing) {
    const world::StatRecord& original = closing.original;
    // A stat that borrows another's program (a negative length) stays bound until it gets one.
    if (!edited && world::statWord(original, world::statfield::PROGRAM_LENGTH) < 0) {
        record = original;
        return true;
    }
    world::StatRecord closed = record;
    closeProgramRecord(closed);
    if (closed.size() <= closing.largestRecord || closed.size() <= original.size()) {
        record = std::move(closed);
        return true;
    }
    if (closing.refused) {
        record = original;
        return true;
    }
    closing.refused = true;
    const size_t over = closed.size() - closing.largestRecord;
    dialogs::showMessage(
        m, {"The program is too long for its board:",
            "it would pass the board's 32767 bytes by " + std::to_string(over) + ".",
            "Shorten it, or press Esc again to close", "the editor and keep the old program.",
            "Press any key."});
    return false;
}

}  // namespace

void editProgram(platform::Machine& m, world::StatRecord& record) {
    music::MusicTesterState music;
    platform::KnownFiles files;
    editProgram(m, record, loneStatRecordRoom(), music, files);
}

void editProgram(platform::Machine& m, world::StatRecord& record, size_t largestRecord,
                 music::MusicTesterState& music, platform::KnownFiles& files, int startLine) {
    if (record.size() < world::statfield::HEADER_SIZE)
        record.resize(world::statfield::HEADER_SIZE, '\0');
    const world::StatRecord original = record;
    Closing closing{original, largestRecord};
    ProgramEditor e = openEditor(record);
    e.currentLine = startLine;
    clampCursor(e);
    bool edited = false;
    const auto afterEdit = [&](const Edit& edit) {
        if (edit.changed) {
            // A whole record after every change, so that a recovery copy can take it as it is.
            rebuildProgramText(record, e.program);
            world::setStatWord(record, world::statfield::PROGRAM_LENGTH,
                               static_cast<int16_t>(record.size() - world::statfield::HEADER_SIZE));
            edited = true;
            closing.refused = false;
        }
        if (edit.lineLimit) showLineLimit(m);
        clampCursor(e);
    };
    // A paste goes in whole when its end comes (or a typed key before it), as one edit: typed
    // key by key, word wrap would carry the text after the cursor into the paste's middle.
    PastedText paste;
    const auto draw = [&] {
        drawEditorSidebar(m, e);
        drawProgramArea(m, e, record.size() - world::statfield::HEADER_SIZE);
        drawTextCursor(m, e);
        m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    };
    const auto answer = [&](const Key& key) {
        if (key.pasted && !key.endsPaste()) {
            collectPasted(paste, key);
            return ModalStep::GO_ON;
        }
        if (!paste.empty()) {
            // Like the keys that change lines, a paste changes nothing while a block is marked.
            afterEdit(e.blockMarked() ? Edit{} : insertPaste(e, paste));
            paste = {};
        }
        if (key.endsPaste()) return ModalStep::GO_ON;
        if (e.blockMarked() && changesLines(key)) return ModalStep::GO_ON;
        if (key.isChar(platform::KEY_ESC))
            return close(m, record, edited, closing) ? ModalStep::DONE : ModalStep::GO_ON;
        if (key.isExtended(scan::ALT_T)) {
            testProgramMusic(m, e, record.size() - world::statfield::HEADER_SIZE, music);
            return ModalStep::GO_ON;
        }
        afterEdit(handleKey(m, e, key, files));
        return ModalStep::GO_ON;
    };
    TextMouse mouse;
    const auto click = [&](const Mouse& event) -> std::optional<Key> {
        if (event.button == MouseButton::LEFT || event.isWheel()) mouse.apply(e, event);
        return std::nullopt;
    };
    // Pasted text is typed into the program, while the dialogs its keys open (the selector, the
    // picker, the boxes) take none, so a paste never answers them.
    dialogs::runModal(
        m, {.draw = draw, .answer = dialogs::answerKeysAndMouse(answer, click), .takesText = true});
    m.copyPage(platform::CLEAN_PAGE, platform::WORK_PAGE);
}

}  // namespace program_editor
