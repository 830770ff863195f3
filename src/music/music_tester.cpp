#include "music/music_tester.h"

#include "music/music_screen.h"

namespace music {

namespace {

using platform::Key;
using platform::Machine;

void play(platform::Speaker& speaker, const MusicSound& sound) {
    switch (sound.kind) {
        case SoundKind::NOTE:
            // A note the sound layer lacks (B sharp, C flat, E sharp, F flat) stays silent and
            // the line plays on.
            (void)speaker.note(sound.letter, sound.accidental);
            break;
        case SoundKind::REST: speaker.rest(); break;
        case SoundKind::DRUM:
            for (int hz : DRUM_TABLE[static_cast<size_t>(sound.drum)]) speaker.tone(hz);
            speaker.pause32();
            break;
        case SoundKind::NONE: break;
    }
}

// A click on the row that names V counts as V (a double click's second press too: a click each).
bool clickedStyle(const Key& key) {
    return key.isMouse() && key.mouse.is(platform::MouseAction::PRESS) &&
           onStyleLabel(key.mouse.pos());
}

// V cycles the style; true for Esc; every other key is ignored.
bool answerKey(MusicTesterState& state, const Key& key) {
    if (key.isChar('V') || key.isChar('v') || clickedStyle(key))
        state.vuStyle = nextVuStyle(state.vuStyle);
    return key.isChar(platform::KEY_ESC);
}

// Waiting mode: returns once everything queued has sounded, answering keys (and the mouse) as
// they come so that Esc is not kept waiting behind the notes. True when Esc came.
bool waitForQueue(Machine& m, MusicTesterState& state) {
    for (Key key = m.waitForSoundOrKey(); !key.none() || key.isMouse(); key = m.waitForSoundOrKey())
        if (answerKey(state, key)) return true;
    return false;
}

bool stopped(Machine& m) {
    m.stopSound();
    return true;
}

}  // namespace

bool testMusicLine(Machine& m, MusicTesterState& state, std::string_view text, int columnOffset) {
    // The speaker only queues: waiting mode is the tester's own wait, which a key cuts short.
    platform::Speaker& speaker = m.speaker();
    speaker.queuedMode();
    speaker.normalArticulation();
    if (state.vuStyle == 0) state.vuStyle = VU_BARS;
    // The first request of a line waits for what the line before left sounding.
    if (waitForQueue(m, state)) return stopped(m);
    const int length = static_cast<int>(text.size());
    for (const MusicStep& step : readMusicLine(text)) {
        drawTesterScreen(m, state, text, columnOffset, step);
        m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
        speaker.setOctave(step.octave);
        speaker.setLength(lengthSent(step.lengthNumber));
        play(speaker, step.sound);
        if (step.sound.made()) {
            if (const int column = meterColumn(step.sound); column >= 0)
                state.levels[static_cast<size_t>(column)] = METER_HEIGHT;
            decayMeters(state.levels);
        }
        if (soundModeAt(step.position, length) == SoundMode::WAITING && waitForQueue(m, state))
            return stopped(m);
        if (answerKey(state, m.pollKey())) return stopped(m);
    }
    return false;
}

}  // namespace music
