// The notation read into steps: which character each step reads, the octave and length it
// sends, and the sound its character makes.
#include "music/notation/music_notation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using music::MusicSound;
using music::MusicStep;
using music::SoundKind;
using music::SoundMode;

// A step as the table below writes it: position, octave, length sent, the sound.
struct Expected {
    // Counted from 1 in the text. A note takes the marks it reads with it, so in "C#D" the D is at
    // 3 although it is the second step.
    int position;
    int octave;
    int length;
    // The defaults describe a silent step, so a table row names a sound only where its character
    // makes one.
    SoundKind kind = SoundKind::NONE;
    // Upper case whatever the text holds: the b of "b!e" is expected as 'B'.
    char letter = 0;
    int accidental = 0;
    int drum = 0;
    // Compares every member, so a silent step must also have letter, accidental and drum at zero.
    bool operator==(const Expected&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the steps readably when a row
// fails. Only the fields that matter to the kind of sound are written.
std::ostream& operator<<(std::ostream& out, const Expected& e) {
    out << "{at " << e.position << ", octave " << e.octave << ", length " << e.length;
    switch (e.kind) {
        case SoundKind::NONE: break;
        case SoundKind::REST: out << ", rest"; break;
        case SoundKind::NOTE: out << ", note " << e.letter << " " << e.accidental; break;
        case SoundKind::DRUM: out << ", drum " << e.drum; break;
    }
    return out << "}";
}

// Rounds the fractional length number to the whole length sent, so the table cannot tell 0.5 from
// 1; the tests of lengthNumber further down do that.
Expected seen(const MusicStep& s) {
    return {s.position,   s.octave,       music::lengthSent(s.lengthNumber),
            s.sound.kind, s.sound.letter, s.sound.accidental,
            s.sound.drum};
}

// The defaults, octave 2 and length 32, are what a line starts with.
Expected quiet(int position, int octave = 2, int length = 32) {
    return {position, octave, length};
}
Expected noteAt(int position, char letter, int accidental = 0, int octave = 2, int length = 32) {
    return {position, octave, length, SoundKind::NOTE, letter, accidental};
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct LineCase {
    const char* name;
    const char* text;
    std::vector<Expected> steps;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadMusicLine : public testing::TestWithParam<LineCase> {};

// The match covers the number of steps as well as their order, so a mark taken by its note must
// not leave a step of its own.
TEST_P(ReadMusicLine, GivesOneStepPerCharacter) {
    std::vector<Expected> steps;
    for (const MusicStep& step : music::readMusicLine(GetParam().text)) steps.push_back(seen(step));
    EXPECT_THAT(steps, testing::ElementsAreArray(GetParam().steps)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Notation, ReadMusicLine,
    testing::Values(
        LineCase{"empty", "", {}},
        LineCase{"sharp_read_with_its_note", "C#D", {noteAt(1, 'C', 1), noteAt(3, 'D')}},
        LineCase{"flat_read_with_its_note", "b!e", {noteAt(1, 'B', -1), noteAt(3, 'E')}},
        LineCase{"sharp_and_flat_cancel", "C#!D", {noteAt(1, 'C', 0), noteAt(4, 'D')}},
        LineCase{"flat_before_sharp_takes_only_the_flat", "C!#", {noteAt(1, 'C', -1), quiet(3)}},
        LineCase{"marks_without_a_note_are_ignored", "#!C", {quiet(1), quiet(2), noteAt(3, 'C')}},
        LineCase{
            "lower_case", "qcx", {quiet(1), noteAt(2, 'C', 0, 2, 4), {3, 2, 4, SoundKind::REST}}},
        LineCase{"length_letters",
                 "TSIQHWC",
                 {quiet(1), quiet(2, 2, 32), quiet(3, 2, 16), quiet(4, 2, 8), quiet(5, 2, 4),
                  quiet(6, 2, 2), noteAt(7, 'C', 0, 2, 1)}},
        LineCase{"whole_and_two_dots_clamped_to_half",
                 "W..C",
                 {quiet(1), quiet(2, 2, 1), quiet(3, 2, 1), noteAt(4, 'C', 0, 2, 1)}},
        LineCase{"dotted_eighth_rounds_to_five",
                 "I.C",
                 {quiet(1), quiet(2, 2, 8), noteAt(3, 'C', 0, 2, 5)}},
        LineCase{"dotted_sixteenth_rounds_half_up_to_eleven",
                 "S.C",
                 {quiet(1), quiet(2, 2, 16), noteAt(3, 'C', 0, 2, 11)}},
        LineCase{"triplet_of_a_32nd_clamped_to_64",
                 "T3C",
                 {quiet(1), quiet(2, 2, 32), noteAt(3, 'C', 0, 2, 64)}},
        LineCase{
            "triplet_of_a_quarter", "Q3C", {quiet(1), quiet(2, 2, 4), noteAt(3, 'C', 0, 2, 12)}},
        LineCase{"octave_up_stops_at_five",
                 "++++C",
                 {quiet(1, 2), quiet(2, 3), quiet(3, 4), quiet(4, 5), noteAt(5, 'C', 0, 5)}},
        LineCase{"octave_down_stops_at_zero",
                 "---C",
                 {quiet(1, 2), quiet(2, 1), quiet(3, 0), noteAt(4, 'C', 0, 0)}},
        LineCase{"drums_and_the_triplet_digit",
                 "0936",
                 {{1, 2, 32, SoundKind::DRUM, 0, 0, 0},
                  {2, 2, 32, SoundKind::DRUM, 0, 0, 9},
                  quiet(3),
                  {4, 2, 64, SoundKind::DRUM, 0, 0, 6}}},
        LineCase{"other_characters_are_ignored",
                 "Z ?C",
                 {quiet(1), quiet(2), quiet(3), noteAt(4, 'C')}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Unlimited, eleven steps up from octave 2 would reach 13.
TEST(ReadMusicLine, ElevenOctavesUpEndAtFive) {
    const auto steps = music::readMusicLine("+++++++++++C");
    // Stops here on a wrong count, since back() on an empty vector is undefined.
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps.back().octave, 5);
}

TEST(ReadMusicLine, LengthNumberStaysInRangeWhateverTheSequence) {
    // Many dots and triplets in a row: every step sends a length the sound layer takes.
    for (const char* text : {"W.........C", "T3333333C", "W..3.3..3C", "T3.3.3.3.3"}) {
        for (const MusicStep& step : music::readMusicLine(text)) {
            // A number below 0.5 would round to a length of 0.
            EXPECT_GE(step.lengthNumber, 0.5) << text << " at " << step.position;
            EXPECT_LE(step.lengthNumber, 64) << text << " at " << step.position;
        }
    }
}

TEST(ReadMusicLine, ThreeDottedWholeKeepsItsFraction) {
    // 1 / 1.5 / 1.5 is 0.444: the next step clamps it to 0.5, sent as 1.
    const auto steps = music::readMusicLine("W..C");
    // The second dot's own step, which carries only the first dot's division.
    EXPECT_DOUBLE_EQ(steps[2].lengthNumber, 1 / 1.5);
    EXPECT_DOUBLE_EQ(steps[3].lengthNumber, 0.5);
}

struct RoundCase {
    double number;
    int sent;
};

// The 2.5 tells rounding half up, giving 3, from rounding half to even, giving 2. The thirds are
// dotted lengths, such as 16 / 1.5 = 10.6667, sent as 11.
TEST(LengthSent, RoundsHalfUp) {
    const RoundCase cases[] = {{0.5, 1},    {1.4999, 1},   {1.5, 2},      {2.5, 3},
                               {5.3333, 5}, {10.6667, 11}, {21.3333, 21}, {64, 64}};
    for (const RoundCase& c : cases) EXPECT_EQ(music::lengthSent(c.number), c.sent) << c.number;
}

struct ModeCase {
    int position;
    int textLength;
    SoundMode mode;
};

// The exception shows at 3 of 4 and 6 of 7, multiples of three that are next to last and so only
// queue. The last position still waits if it is a multiple of three, as 3 of 3 does.
TEST(SoundModeAt, WaitsAtEveryThirdPositionButNeverAtTheNextToLast) {
    const ModeCase cases[] = {
        {1, 9, SoundMode::QUEUED},  {2, 9, SoundMode::QUEUED}, {3, 9, SoundMode::WAITING},
        {6, 9, SoundMode::WAITING}, {8, 9, SoundMode::QUEUED}, {9, 9, SoundMode::WAITING},
        {3, 4, SoundMode::QUEUED},  {6, 7, SoundMode::QUEUED}, {3, 3, SoundMode::WAITING},
        {1, 2, SoundMode::QUEUED},  {2, 2, SoundMode::QUEUED},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(music::soundModeAt(c.position, c.textLength), c.mode)
            << "position " << c.position << " of " << c.textLength;
}

// Notes A to G take columns 0 to 6, and an accidental does not move them. Drums start at 7; as no
// drum has the digit 3, those above it move down one: 2 is at 9, 4 at 10 and 9 at 15. Rests and
// silent steps have no column, given as -1.
TEST(MeterColumn, NotesThenDrumsWithoutThree) {
    const std::pair<MusicSound, int> cases[] = {
        {{SoundKind::NOTE, 'A'}, 0},      {{SoundKind::NOTE, 'G'}, 6},
        {{SoundKind::NOTE, 'C', 1}, 2},   {{SoundKind::DRUM, 0, 0, 0}, 7},
        {{SoundKind::DRUM, 0, 0, 2}, 9},  {{SoundKind::DRUM, 0, 0, 4}, 10},
        {{SoundKind::DRUM, 0, 0, 9}, 15}, {{SoundKind::REST}, -1},
        {{SoundKind::NONE}, -1},
    };
    for (const auto& [sound, column] : cases)
        EXPECT_EQ(music::meterColumn(sound), column)
            << static_cast<int>(sound.kind) << " " << sound.letter << " " << sound.drum;
}

}  // namespace
