// Alt+T in the program editor: the program's music from the current line on, with the meters'
// style kept from one opening of the editor to the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "music_fixture.h"
#include "program_editor/program_editor.h"
#include "support/world_builder.h"

namespace {

using namespace music_testing;

world::StatRecord objectWithProgram(const std::string& program) {
    return testing_support::statRecord(5, 5, program);
}

TEST(ProgramEditorMusic, AltTPlaysTheLinesFromTheCurrentLineAndTheEditorGoesOn) {
    // Down to line 2: line 1's music is not played; Esc after the run closes the editor.
    SoundMachine sm("<Down><Alt+T><Esc>");
    world::StatRecord record = objectWithProgram("#play c\r/n#play Qd\r#PLAY e\r");
    const world::StatRecord before = record;
    music::MusicTesterState music;
    platform::KnownFiles files;
    program_editor::editProgram(sm.machine(), record, 32767, music, files);
    EXPECT_EQ(record, before) << "playing changes nothing of the program";
    EXPECT_THAT(sm.heard(), testing::ElementsAreArray(note(294, 4) + note(330, 32)));
}

TEST(ProgramEditorMusic, VChangesTheStyleInTheStateTheCallerKeeps) {
    // The tester reads keys while the sound plays: the wait lets V arrive during the note.
    // The tester waits for the sound at every third note: whole notes keep it waiting.
    SoundMachine sm("<Alt+T><Wait:50>V<Wait:20000><Esc>");
    world::StatRecord record = objectWithProgram("#play wcccccc\r");
    const world::StatRecord before = record;
    music::MusicTesterState music;
    platform::KnownFiles files;
    program_editor::editProgram(sm.machine(), record, 32767, music, files);
    EXPECT_EQ(record, before) << "V reached the tester, not the program";
    music::MusicTesterState fresh;
    music::testMusicLine(sm.machine(), fresh, "", 0);
    EXPECT_EQ(music.vuStyle, fresh.vuStyle + 1)
        << "the caller keeps the style, one V past a first test's";
}

}  // namespace
