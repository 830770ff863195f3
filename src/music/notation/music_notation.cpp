/*
 * Turns a line of music notation into a list of steps and converts their values for sending and
 * display. readMusicLine walks the text once, carrying the octave and length number forward, and
 * hands notes to readNote, which also consumes their marks. The remaining functions keep no state:
 * each result depends on the arguments alone.
 */
#include "music/notation/music_notation.h"

#include <algorithm>
#include <cmath>

namespace music {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length letters and the whole notes they stand for.
constexpr std::string_view LENGTH_LETTERS = "TSIQHW";
constexpr double LENGTH_OF_LETTER[] = {32, 16, 8, 4, 2, 1};

// Reads the note at text[i] with the marks after it, moving i past the marks.
MusicSound readNote(std::string_view text, size_t& i) {
    MusicSound note{SoundKind::NOTE, upper(text[i])};
    if (i + 1 < text.size() && text[i + 1] == '#') {
        ++note.accidental;
        ++i;
    }
    // After a sharp, a flat takes it back to the natural note.
    if (i + 1 < text.size() && text[i + 1] == '!') {
        --note.accidental;
        ++i;
    }
    return note;
}

}  // namespace

std::vector<MusicStep> readMusicLine(std::string_view text) {
    std::vector<MusicStep> steps;
    int octave = START_OCTAVE;
    double length = START_LENGTH_NUMBER;
    for (size_t i = 0; i < text.size(); ++i) {
        // A change made by the previous character is limited here, before it is used: 32 tripled
        // by '3' is 96, and the next step gets 64.
        length = std::clamp(length, MIN_LENGTH_NUMBER, MAX_LENGTH_NUMBER);
        MusicStep step{static_cast<int>(i) + 1, octave, length, {}};
        const char c = upper(text[i]);
        if (const size_t letter = LENGTH_LETTERS.find(c); letter != std::string_view::npos) {
            length = LENGTH_OF_LETTER[letter];
        } else if (c == '.') {
            length /= 1.5;
        } else if (c == '3') {
            length *= 3;
        } else if (c == '+') {
            octave = std::min(octave + 1, MAX_OCTAVE);
        } else if (c == '-') {
            octave = std::max(octave - 1, 0);
        } else if (c == 'X') {
            step.sound.kind = SoundKind::REST;
        } else if (c >= 'A' && c <= 'G') {
            // readNote moves i, but step.position was already taken, so "C#D" gives steps at
            // positions 1 and 3.
            step.sound = readNote(text, i);
        } else if (c >= '0' && c <= '9') {
            step.sound = MusicSound{SoundKind::DRUM, 0, 0, c - '0'};
        }
        steps.push_back(step);
    }
    return steps;
}

int lengthSent(double lengthNumber) {
    // The lowest length number, 0.5, becomes 1, so a clamped length never gives 0.
    return static_cast<int>(std::floor(lengthNumber + 0.5));
}

SoundMode soundModeAt(int position, int textLength) {
    // Tested first, because this position can be a multiple of three: in a 10-character line, 9 is
    // queued.
    if (position == textLength - 1) return SoundMode::QUEUED;
    return position % 3 == 0 ? SoundMode::WAITING : SoundMode::QUEUED;
}

int meterColumn(const MusicSound& sound) {
    switch (sound.kind) {
        case SoundKind::NOTE: return sound.letter - 'A';
        case SoundKind::DRUM: return sound.drum < 3 ? sound.drum + 7 : sound.drum + 6;
        case SoundKind::REST:
        case SoundKind::NONE: break;
    }
    return -1;
}

}  // namespace music
