/*
 * Turns notes, rests and tones into frequency and duration pairs and hands them to the sink
 * through send, which also waits for the sound in waiting mode. Octave and length are clamped when
 * set, so the later arithmetic can rely on their ranges.
 */
#include "platform/speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/rounding.h"

namespace platform {

namespace {
constexpr int TOP_OCTAVE_HZ[12] = {4186, 4435, 4699, 4978, 5274, 5588,
                                   5920, 6272, 6645, 7040, 7459, 7902};
constexpr int TOP_OCTAVE = 6;
}  // namespace

int noteFrequency(int octave, int semitone) {
    octave = std::clamp(octave, 0, TOP_OCTAVE);
    // Octave 2, semitone 9 gives 7040 / 16 = 440 Hz. The semitone is not clamped: the caller must
    // keep it within 0..11.
    const double hz = TOP_OCTAVE_HZ[semitone] / std::pow(2.0, TOP_OCTAVE - octave);
    return roundHalfEven(hz);
}

void Speaker::setOctave(int octave) {
    octave_ = std::clamp(octave, 0, TOP_OCTAVE);
}

void Speaker::setLength(int length) {
    length_ = std::clamp(length, 1, 64);
}

long Speaker::lengthMicros() const {
    // A whole note lasts two seconds, so length 32 gives 62500. The clamp in setLength keeps the
    // divisor from being 0.
    return 2000000L / length_;
}

bool Speaker::note(char letter, int accidental) {
    static constexpr int SEMITONE_OF_LETTER[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return false;
    // B sharp would otherwise be semitone 12, past the end of the frequency table.
    if ((accidental > 0 && (letter == 'B' || letter == 'E')) ||
        (accidental < 0 && (letter == 'C' || letter == 'F')))
        return false;
    // C flat is excluded above, so a flat never leaves the octave.
    const int semitone = SEMITONE_OF_LETTER[letter - 'A'] + (accidental > 0   ? 1
                                                             : accidental < 0 ? -1
                                                                              : 0);
    const long whole = lengthMicros();
    const int hz = noteFrequency(octave_, semitone);
    if (articulated_) {
        // The silence is taken by subtraction, so rounding loses nothing: 62500 splits into 54687
        // and 7813.
        const long sounding = whole * 7 / 8;
        send({{hz, sounding}, {0, whole - sounding}});
    } else {
        send({{hz, whole}});
    }
    return true;
}

void Speaker::rest() {
    send({{0, lengthMicros()}});
}

void Speaker::pause32() {
    send({{0, 1000000L / 16}});
}

void Speaker::tone(int hz) {
    send({{std::max(hz, 0), TENTH_TICK_MICROS}});
}

void Speaker::send(const std::vector<Tone>& tones) {
    sink_.playTones(tones);
    if (waiting_) sink_.waitForSound();
}

}  // namespace platform
