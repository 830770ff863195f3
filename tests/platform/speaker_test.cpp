/*
 * Turns notes, rests and ticks into tones and checks their frequencies and lengths without making
 * a sound. Speaker hands its tones to a ToneSink; the RecordingSink here keeps them in order and
 * counts the waits, so a test calls the Speaker and then reads the sink. Octave, length and
 * waiting mode are state of the Speaker and hold for the calls that follow, so each test makes a
 * fresh pair.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

namespace {

using platform::Speaker;
using platform::Tone;

struct RecordingSink : platform::ToneSink {
    std::vector<Tone> tones;
    int waits = 0;
    void playTones(const std::vector<Tone>& t) override {
        tones.insert(tones.end(), t.begin(), t.end());
    }
    void waitForSound() override { ++waits; }
};

TEST(NoteFrequency, HalvesPerOctaveFromTheTop) {
    EXPECT_EQ(platform::noteFrequency(6, 0), 4186);
    // Four octaves below the top: 4186 / 16 = 261.6, rounded to 262.
    EXPECT_EQ(platform::noteFrequency(2, 0), 262) << "middle C";
    EXPECT_EQ(platform::noteFrequency(2, 9), 440) << "A of 440 Hz";
    EXPECT_EQ(platform::noteFrequency(0, 11), 123) << "7902 / 64";
}

// Rounding halves up would fail each row, as 1046.5 would give 1047. Dropping the fraction would
// pass here but fail the test above, where 261.6 must give 262.
TEST(NoteFrequency, ExactHalvesGoToTheEvenNeighbour) {
    const struct {
        int octave, semitone, hz;
    } cases[] = {{4, 0, 1046},   // 4186 / 4 = 1046.5
                 {3, 5, 698},    // 5588 / 8 = 698.5
                 {0, 6, 92},     // 5920 / 64 = 92.5
                 {4, 3, 1244},   // 4978 / 4 = 1244.5
                 {4, 4, 1318},   // 5274 / 4 = 1318.5
                 {5, 8, 3322}};  // 6645 / 2 = 3322.5
    for (const auto& c : cases)
        EXPECT_EQ(platform::noteFrequency(c.octave, c.semitone), c.hz)
            << "octave " << c.octave << ", semitone " << c.semitone;
}

struct NoteCase {
    char letter;
    int accidental;
    int hz;  // 0: not a note of the sound layer
};

TEST(Speaker, PlaysSharpsAndFlatsAndRefusesTheMissingNotes) {
    // C sharp and D flat are the same 277 Hz. B and E have no sharp, C and F no flat: they are
    // refused, not moved to the neighbouring note. A small g plays as G.
    const NoteCase cases[] = {{'C', 1, 277},  {'B', -1, 466}, {'E', -1, 311}, {'A', -1, 415},
                              {'D', -1, 277}, {'B', 1, 0},    {'E', 1, 0},    {'C', -1, 0},
                              {'F', -1, 0},   {'g', 0, 392},  {'H', 0, 0}};
    for (const NoteCase& c : cases) {
        RecordingSink sink;
        Speaker speaker(sink);
        speaker.setOctave(2);
        const bool played = speaker.note(c.letter, c.accidental);
        EXPECT_EQ(played, c.hz != 0) << c.letter << c.accidental;
        if (c.hz == 0) {
            // A refused note leaves the sink untouched, without even a rest in its place.
            EXPECT_TRUE(sink.tones.empty()) << c.letter << c.accidental;
        } else {
            ASSERT_FALSE(sink.tones.empty());
            EXPECT_EQ(sink.tones[0].hz, c.hz) << c.letter << c.accidental;
        }
    }
}

TEST(Speaker, NotesSoundForSevenEighthsAtOneHundredTwentyQuarterNotesAMinute) {
    RecordingSink sink;
    Speaker speaker(sink);
    speaker.setLength(8);  // an eighth note: 250 ms
    ASSERT_TRUE(speaker.note('C', 0));
    // The note comes as two tones, 7/8 sounding and 1/8 at 0 Hz. 218750 + 31250 = 250000, so the
    // gap does not lengthen the note.
    ASSERT_EQ(sink.tones.size(), 2u);
    EXPECT_EQ(sink.tones[0].micros, 218750);
    EXPECT_EQ(sink.tones[1].hz, 0);
    EXPECT_EQ(sink.tones[1].micros, 31250);
}

TEST(Speaker, RestsPausesAndTicks) {
    RecordingSink sink;
    Speaker speaker(sink);
    speaker.setLength(1);
    speaker.rest();
    speaker.pause32();
    speaker.tone(175);
    ASSERT_EQ(sink.tones.size(), 3u);
    // A quarter note lasts 60 / 120 = 0.5 s, a whole one four times that. A rest is one tone, with
    // no split.
    EXPECT_EQ(sink.tones[0].micros, 2000000) << "a whole note lasts two seconds";
    EXPECT_EQ(sink.tones[1].micros, 62500) << "a 32nd pause is 1/16 second";
    EXPECT_EQ(sink.tones[2].hz, 175);
    EXPECT_NEAR(sink.tones[2].micros, 5493, 1) << "a tenth of an 18.2 Hz tick";
}

TEST(Speaker, WaitsOnlyInWaitingMode) {
    RecordingSink sink;
    Speaker speaker(sink);
    speaker.waitingMode();
    speaker.rest();
    EXPECT_EQ(sink.waits, 1);
    speaker.queuedMode();
    speaker.rest();
    speaker.tone(100);
    EXPECT_EQ(sink.waits, 1);
}

TEST(Speaker, KeepsLengthAndOctaveInRange) {
    RecordingSink sink;
    Speaker speaker(sink);
    speaker.setLength(96);
    speaker.rest();
    speaker.setLength(0);
    speaker.rest();
    speaker.setOctave(9);
    ASSERT_TRUE(speaker.note('C', 0));
    // Length 96 was cut to 64 and length 0 raised to 1. Octave 9 became 6, the top one, whose C is
    // 4186 Hz.
    EXPECT_EQ(sink.tones[0].micros, 2000000 / 64);
    EXPECT_EQ(sink.tones[1].micros, 2000000);
    EXPECT_EQ(sink.tones[2].hz, 4186);
}

}  // namespace
