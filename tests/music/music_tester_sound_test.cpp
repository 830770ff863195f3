// What the tester plays, tone by tone in the headless sound log, and how it keeps pace with
// the sound: waiting at every third character, Esc silencing it at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "music/music_tester.h"
#include "music_fixture.h"

namespace {

using music::MusicTesterState;
using namespace music_testing;

const Sound DRUM_0 = drum({0, 0, 175, 175, 100, 90, 80, 70, 60, 50});
const Sound DRUM_6 = drum({900, 800, 700, 600, 500, 400, 300, 200, 100, 0});
const Sound DRUM_9 = drum({150, 100, 140, 90, 130, 80, 120, 70, 110, 60});
const Sound NOTHING = {};

struct SoundCase {
    const char* name;
    const char* text;
    Sound sound;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class TesterSound : public testing::TestWithParam<SoundCase> {};

TEST_P(TesterSound, PlaysTheLineToneByTone) {
    SoundMachine sm;
    MusicTesterState state;
    EXPECT_FALSE(music::testMusicLine(sm.machine(), state, GetParam().text, 0));
    EXPECT_THAT(sm.heard(), testing::ElementsAreArray(GetParam().sound)) << GetParam().text;
}

// Octave 2 holds middle C (262 Hz) and the A of 440 Hz; a line starts with 32nd notes.
INSTANTIATE_TEST_SUITE_P(
    Lines, TesterSound,
    testing::Values(
        SoundCase{"empty", "", NOTHING}, SoundCase{"middle_c", "C", note(262, 32)},
        SoundCase{"c_sharp", "C#", note(277, 32)}, SoundCase{"b_sharp_skipped", "B#", NOTHING},
        SoundCase{"c_flat_skipped", "C!", NOTHING}, SoundCase{"e_sharp_skipped", "E#", NOTHING},
        SoundCase{"f_flat_skipped", "F!", NOTHING}, SoundCase{"b_flat", "B!", note(466, 32)},
        SoundCase{"e_flat", "E!", note(311, 32)},
        SoundCase{"a_flat_is_g_sharp", "a!", note(415, 32)},
        SoundCase{"skipped_note_between_two", "CB#D", note(262, 32) + note(294, 32)},
        SoundCase{"sharp_and_flat_is_natural", "C#!", note(262, 32)},
        SoundCase{"scale_of_quarters", "qcdefgab",
                  note(262, 4) + note(294, 4) + note(330, 4) + note(349, 4) + note(392, 4) +
                      note(440, 4) + note(494, 4)},
        SoundCase{"whole_and_two_dots_sent_as_one", "W..C", note(262, 1)},
        SoundCase{"triplet_of_a_32nd_clamped", "T3C", note(262, 64)},
        SoundCase{"triplet_of_a_quarter", "Q3C", note(262, 12)},
        SoundCase{"dotted_eighth", "I.C", note(262, 5)},
        SoundCase{"eleven_octaves_up", "+++++++++++C", note(2093, 32)},
        SoundCase{"octave_zero", "-----C", note(65, 32)},
        SoundCase{"octave_up_and_back", "+C-C", note(523, 32) + note(262, 32)},
        SoundCase{"rests", "XQX", rest(32) + rest(4)}, SoundCase{"drum_0", "0", DRUM_0},
        SoundCase{"drum_6", "6", DRUM_6},
        SoundCase{"drums_between_notes", "C9C", note(262, 32) + DRUM_9 + note(262, 32)},
        SoundCase{"drum_length_stays_fixed", "W0", DRUM_0},
        SoundCase{"ignored_characters", "Z%#C", note(262, 32)}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST(TesterSound, EveryLineStartsAtOctaveTwoWithThirtySecondNotes) {
    SoundMachine sm;
    MusicTesterState state;
    music::testMusicLine(sm.machine(), state, "Q++C", 0);
    music::testMusicLine(sm.machine(), state, "C", 0);
    EXPECT_THAT(sm.heard(), testing::ElementsAreArray(note(1046, 4) + note(262, 32)));
}

struct PaceCase {
    const char* text;
    double seconds;  // on the virtual clock when the tester returns
};

TEST(TesterSound, WaitsForTheSoundAtEveryThirdCharacterButTheNextToLast) {
    // Quarter notes last half a second. The tester returns once the last waiting step has
    // sounded; what comes after it is still in the queue.
    const PaceCase cases[] = {
        {"QCC", 1.0},      // position 3 waits for both notes
        {"QCCC", 0.0},     // position 3 is next to last: nothing waits
        {"QCCCC", 1.0},    // 3 waits; 4 and 5 are queued
        {"QCCCCC", 2.5},   // 3 and 6 wait
        {"QCCCCCC", 1.0},  // 6 is next to last
        {"QXQ", 0.5},      // position 3 makes no sound and still waits for the rest
        {"Q", 0.0},
    };
    for (const PaceCase& c : cases) {
        SoundMachine sm;
        MusicTesterState state;
        music::testMusicLine(sm.machine(), state, c.text, 0);
        EXPECT_NEAR(sm.elapsed(), c.seconds, 1e-6) << c.text;
    }
}

TEST(TesterSound, NextLineWaitsForWhatTheLineBeforeLeftSounding) {
    SoundMachine sm;
    MusicTesterState state;
    music::testMusicLine(sm.machine(), state, "QC", 0);  // half a second still queued
    EXPECT_NEAR(sm.elapsed(), 0.0, 1e-6);
    music::testMusicLine(sm.machine(), state, "", 0);
    EXPECT_NEAR(sm.elapsed(), 0.5, 1e-6);
}

TEST(TesterSound, EscStopsTheSoundWhereItStands) {
    // Two whole notes of 2 s queued before the first wait; Esc comes 0.3 s into the first.
    SoundMachine sm("<Wait:300><Esc>");
    MusicTesterState state;
    EXPECT_TRUE(music::testMusicLine(sm.machine(), state, "WCDEFG", 0));
    EXPECT_NEAR(sm.elapsed(), 0.3, 1e-6);
    EXPECT_THAT(sm.heard(), testing::ElementsAre(Heard{262, 300000}));
}

TEST(TesterSound, EscWhileTheLineBeforeStillSoundsStopsIt) {
    SoundMachine sm("<Wait:1500><Esc>");
    MusicTesterState state;
    EXPECT_FALSE(music::testMusicLine(sm.machine(), state, "WC", 0));  // 2 s queued, no wait
    EXPECT_TRUE(music::testMusicLine(sm.machine(), state, "D", 0));
    EXPECT_THAT(sm.heard(), testing::ElementsAre(Heard{262, 1500000}));
}

TEST(TesterSound, OtherKeysDoNotStopIt) {
    SoundMachine sm("<Wait:100>a<Wait:100><Enter><Wait:100>V");
    MusicTesterState state;
    EXPECT_FALSE(music::testMusicLine(sm.machine(), state, "QCCC C", 0));
    EXPECT_THAT(sm.heard(), testing::ElementsAreArray(note(262, 4) + note(262, 4) + note(262, 4) +
                                                      note(262, 4)));
}

TEST(TesterSound, KeysTypedWithoutAPauseWaitForTheCallerToIdle) {
    // A key that comes straight after the one that started the test belongs to the caller.
    SoundMachine sm("<Esc>");
    MusicTesterState state;
    EXPECT_FALSE(music::testMusicLine(sm.machine(), state, "QCCC C", 0));
    sm.machine().idle();
    EXPECT_TRUE(sm.machine().pollKey().isChar(platform::KEY_ESC));
}

}  // namespace
