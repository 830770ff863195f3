// The speaker's request queue: notes, rests and tones become stretches of sound
// (frequency and duration) that the backend plays in order.
#pragma once

#include <vector>

namespace platform {

struct Tone {
    int hz = 0;       // 0 is silence
    long micros = 0;  // duration
};

// Where the speaker sends its sound; implemented by every Machine backend.
class ToneSink {
public:
    virtual ~ToneSink() = default;
    // Appends the tones to the queue and returns at once.
    virtual void playTones(const std::vector<Tone>& tones) = 0;
    // Returns when everything queued so far has finished sounding.
    virtual void waitForSound() = 0;
};

// Frequency of a note of octave 0..6: the top octave's frequency halved per octave below it.
// semitone 0..11 counts from C. Returns the rounded frequency in Hz.
int noteFrequency(int octave, int semitone);

// Length of one tenth of the 18.2 Hz system timer tick, in microseconds.
constexpr long TENTH_TICK_MICROS = 5493;

class Speaker {
public:
    explicit Speaker(ToneSink& sink) : sink_(sink) {}

    // From now on each request returns only when it and everything before it have sounded.
    void waitingMode() { waiting_ = true; }
    // From now on requests are queued and return at once.
    void queuedMode() { waiting_ = false; }
    // Notes sound for 7/8 of their length; the last 1/8 is silent.
    void normalArticulation() { articulated_ = true; }
    void setOctave(int octave);  // 0..6
    void setLength(int length);  // 1..64: notes last 1/length of a whole note
    // letter A..G, accidental +1 sharp, -1 flat, 0 natural. Returns false (and plays nothing)
    // for B sharp, C flat, E sharp and F flat, which the sound layer does not have.
    [[nodiscard]] bool note(char letter, int accidental);
    void rest();
    void pause32();     // silence for a 32nd note at the fixed tempo: 1/16 second
    void tone(int hz);  // one tenth of a timer tick; 0 is silence

    bool waiting() const { return waiting_; }

private:
    void send(const std::vector<Tone>& tones);
    long lengthMicros() const;  // at 120 quarter notes per minute, 2/length seconds

    ToneSink& sink_;
    bool waiting_ = true;
    bool articulated_ = true;
    int octave_ = 2;
    int length_ = 32;
};

}  // namespace platform
