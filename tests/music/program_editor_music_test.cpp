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
    program_editor::editProgram(sm.machine(), record, 32767, music);
    EXPECT_EQ(record, before) << "playing changes nothing of the program";
    EXPECT_THAT(sm.heard(), testing::ElementsAreArray(note(294, 4) + note(330, 32)));
}

TEST(ProgramEditorMusic, VChangesTheStyleInTheStateTheCallerKeeps) {
    SoundMachine sm("<Alt+T>V<Esc><Esc>");
    world::StatRecord record = objectWithProgram("#play wc\r");
    music::MusicTesterState music;
    program_editor::editProgram(sm.machine(), record, 32767, music);
    const int style = music.vuStyle;
    EXPECT_GT(style, 1) << "V changed the style away from the first one";
}

}  // namespace
