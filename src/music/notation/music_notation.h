// The game's music notation as the tester reads it. Every character of a line is one step:
// the step shows and sends the octave and length in force, then its character plays a note,
// a rest or a drum, or changes the octave or the length for the steps after it. Pure: no
// screen and no sound.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace music {

constexpr int START_OCTAVE = 2;
constexpr int MAX_OCTAVE = 5;
// The length number L: a note lasts 1/L of a whole note.
constexpr double START_LENGTH_NUMBER = 32;
constexpr double MIN_LENGTH_NUMBER = 0.5;
constexpr double MAX_LENGTH_NUMBER = 64;

enum class SoundKind { NONE, REST, NOTE, DRUM };

struct MusicSound {
    SoundKind kind = SoundKind::NONE;  // NONE: the character made no sound
    char letter = 0;                   // NOTE: 'A'..'G'
    int accidental = 0;                // NOTE: +1 sharp, -1 flat, 0 natural
    int drum = 0;                      // DRUM: 0..9, never 3 (that is the triplet)
    bool made() const { return kind != SoundKind::NONE; }
};

struct MusicStep {
    int position = 1;  // 1-based: the character the step highlights and reads
    int octave = START_OCTAVE;
    double lengthNumber = START_LENGTH_NUMBER;  // already clamped to 0.5..64
    MusicSound sound;
};

// One step per character; a note's "#" and "!" marks are read by the note's own step.
std::vector<MusicStep> readMusicLine(std::string_view text);

// The length number as the tester shows it and the sound layer takes it: rounded half up.
int lengthSent(double lengthNumber);

enum class SoundMode { WAITING, QUEUED };
// Waiting at every third position, queued at the others and always at the next-to-last one.
SoundMode soundModeAt(int position, int textLength);

// Meter columns 0..6 are the notes A..G, 7..15 the drums 0, 1, 2, 4, 5, 6, 7, 8, 9.
constexpr int METER_COUNT = 16;
// The column a sound raises, or -1 (a rest, or no sound).
int meterColumn(const MusicSound& sound);

constexpr int DRUM_TONES = 10;
// Drum n's tones, one tenth of a timer tick each, in Hz; 0 is a silent step. Row 3 is never
// played.
constexpr std::array<std::array<int, DRUM_TONES>, 10> DRUM_TABLE{{
    {0, 0, 175, 175, 100, 90, 80, 70, 60, 50},
    {500, 300, 520, 320, 540, 340, 550, 350, 540, 340},
    {1000, 1200, 1250, 1400, 1100, 1150, 1300, 1000, 1200, 500},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {950, 1950, 750, 1750, 550, 1550, 350, 1350, 150, 1150},
    {200, 210, 220, 230, 240, 250, 260, 270, 280, 600},
    {900, 800, 700, 600, 500, 400, 300, 200, 100, 0},
    {300, 200, 290, 190, 280, 180, 270, 170, 260, 160},
    {400, 380, 360, 340, 320, 300, 280, 260, 250, 240},
    {150, 100, 140, 90, 130, 80, 120, 70, 110, 60},
}};

}  // namespace music
