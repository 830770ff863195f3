/*
 * Runs the program editor on a copy of a stat record with scripted keys and reads the screen it
 * leaves behind. The runners differ only in what they pass to editProgram; one template builds the
 * machine, runs the edit and collects the pages. The functions that read a page count rows and
 * columns from 1.
 */
#include "editor_fixture.h"

#include "program_editor/language/record_room.h"
#include "program_editor/program_editor.h"
#include "support/headless_fixture.h"
#include "support/world_builder.h"

namespace program_editor_test {

world::StatRecord recordWith(const std::string& program) {
    return testing_support::statRecord(5, 5, program);
}

namespace {

// The edit works on result.record, so the caller's record stays as it was. ProgramEnd thrown out
// of the edit skips the line that sets closed, which is how a test tells the two endings apart.
template <typename Edit>
EditorRun run(const world::StatRecord& record, std::string_view keys, Edit edit) {
    auto m = testing_support::machineWithKeys(keys);
    EditorRun result{record, {}, {}, false};
    try {
        edit(m, result.record);
        result.closed = true;
    } catch (const platform::ProgramEnd&) {
    }
    // Read after the try block, so that both endings fill in the pages.
    result.screen = m.page(m.displayedPage());
    result.work = m.page(platform::WORK_PAGE);
    return result;
}

}  // namespace

EditorRun runEditor(const world::StatRecord& record, std::string_view keys) {
    return run(record, keys, [](platform::Machine& m, world::StatRecord& r) {
        program_editor::editProgram(m, r);
    });
}

EditorRun runEditor(const world::StatRecord& record, std::string_view keys, size_t largestRecord) {
    return run(record, keys, [largestRecord](platform::Machine& m, world::StatRecord& r) {
        // New for each run, so no state passes from one test to the next.
        music::MusicTesterState music;
        platform::KnownFiles files;
        program_editor::editProgram(m, r, largestRecord, music, files);
    });
}

EditorRun runEditorAt(const world::StatRecord& record, std::string_view keys, int startLine) {
    return run(record, keys, [startLine](platform::Machine& m, world::StatRecord& r) {
        music::MusicTesterState music;
        platform::KnownFiles files;
        program_editor::editProgram(m, r, program_editor::loneStatRecordRoom(), music, files,
                                    startLine);
    });
}

platform::Cell cellAt(const platform::Page& page, int row, int col) {
    // The page holds its rows one after another from index 0: with 80 columns, row 13, column 10
    // is 12 * 80 + 9 = 969.
    return page[(row - 1) * platform::SCREEN_COLS + col - 1];
}

std::string rowText(const platform::Page& page, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length; ++c) text += static_cast<char>(cellAt(page, row, c).ch);
    return text;
}

std::string statusRow(const platform::Page& page) {
    return rowText(page, 22, 8, 46);
}

// Text column 1 stands in screen column 10, so a cursor cell in screen column 14 gives 5. The
// first match from the left counts.
int shownCursorColumn(const platform::Page& page) {
    for (int col = 10; col <= platform::SCREEN_COLS; ++col)
        if (cellAt(page, 13, col).attr == 0x30) return col - 9;
    return 0;
}

std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r";
    return text;
}

}  // namespace program_editor_test
