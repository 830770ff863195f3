// The one clock of every blink on the screen: the editor's drawn cursor, blinking characters
// and the text cursor change on the quarter- and eighth-seconds of the machine's clock(), so
// that a screen holding several of them changes in step, with one wake-up per phase. Every
// backend that draws a blink itself keeps time with these.
#pragma once

namespace platform {

// Blinking characters and the editor's drawn cursor: a phase every quarter-second, shown in
// the even ones and dark in the odd ones (a period of half a second).
constexpr int BLINK_PHASES_PER_SECOND = 4;
// The text cursor blinks twice as fast, as on EGA.
constexpr int TEXT_CURSOR_PHASES_PER_SECOND = 8;

// True while `clockSeconds` falls in a dark phase: the whole part of clockSeconds times the
// phases per second is odd.
bool inDarkBlinkPhase(double clockSeconds, int phasesPerSecond = BLINK_PHASES_PER_SECOND);

// The clock() time at which the phase after the one `clockSeconds` falls in begins.
double nextBlinkPhase(double clockSeconds, int phasesPerSecond = BLINK_PHASES_PER_SECOND);

}  // namespace platform
