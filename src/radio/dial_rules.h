// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// Frequencies a radio can mean, 100 kHz to 300 GHz; a reading outside them
// (or not a number) is left out.
inline constexpr double kLowestRadioHz = 100e3;
inline constexpr double kHighestRadioHz = 300e9;
bool isRadioFrequency(double hz);

// The least difference between the dial a radio reports and the frequency
// set on it that counts as the operator's tuning: the correction step, but
// not below 10 Hz, the finest step many radios tune in.
double dialToleranceHz(double dopplerStepHz);

// The dial readings that may be a turn of the operator's, in hertz at the
// dial, lowHz to highHz (the chosen transponder's passband and 50 kHz on
// each side). Empty (both 0): none given, and a reading within
// kNearestDialTurnHz of the frequency set may be one.
struct DialWindow {
  double lowHz = 0;
  double highHz = 0;
  bool isEmpty() const { return highHz <= lowHz; }
  friend bool operator==(const DialWindow&, const DialWindow&) = default;
};

// How far from the frequency set a reading may be a turn of the dial when
// no window is given (no transponder chosen).
inline constexpr double kNearestDialTurnHz = 100e3;

// What a radio link compares a reading of a dial with: the frequency it set
// on that dial (or the operator's tuning it saw there last), the frequency
// set on the radio's other VFO, the tolerance and the window a turn must
// lie in.
struct DialBaseline {
  double baselineHz = 0;  // 0: nothing set on the dial yet on this connection
  double otherVfoHz = 0;  // 0: no other VFO in use
  double toleranceHz = 10;
  DialWindow window;      // empty: within kNearestDialTurnHz of the baseline
  // The frequencies the Doppler shift has taken this dial through of late
  // (the commands of the last half second, a step further on): a reading in
  // it (or within the tolerance) is where a program following the same
  // satellite puts the dial, a little before or after this one. Both 0:
  // none.
  DialWindow track;
};

// What one reading tells.
enum class DialReading {
  Ignored,   // not a number, no radio's frequency, or where no turn can be
  NotSet,    // nothing set on the dial yet: no turn can be told
  AsSet,     // within the tolerance: the radio is where it was put
  OtherVfo,  // the other VFO's frequency: the radio reads another VFO
  Tuned,     // a turn of the dial
};

// Another client of the radio (a logger choosing VFOs, a second tracker)
// must not pass for the operator: a reading is a turn only against a
// frequency the link set, only in the window, and only when it is not the
// other VFO's frequency (which a radio may also show while it transmits).
DialReading judgeDial(double readingHz, const DialBaseline& baseline);

// Whether a frequency commanded at `commandHz` is commanded again at `newHz`:
// when it moved by at least the correction step (by anything with a step of
// 0), so a radio is not retuned for every hertz.
bool retunes(double commandHz, double newHz, double stepHz);

}  // namespace ky
