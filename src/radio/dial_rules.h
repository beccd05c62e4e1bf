// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// Frequencies a radio can mean, 100 kHz to 300 GHz; a reading outside them
// (or not a number) is left out.
inline constexpr double kLowestRadioHz = 100e3;
inline constexpr double kHighestRadioHz = 300e9;
bool isRadioFrequency(double hz);

// The farthest a reading may lie from the receive frequency last set: no
// transponder spans more, so a reading beyond it is no dial turn.
inline constexpr double kFarthestDialTurnHz = 1e6;

// The least difference between the dial a radio reports and the frequency
// set on it that counts as the operator's tuning: the correction step, but
// not below 10 Hz, the finest step many radios tune in.
double dialToleranceHz(double dopplerStepHz);

// What a reading of the dial tells, against the receive frequency last set
// (or the operator's tuning last seen) and the transmit frequency set.
enum class DialReading {
  Ignored,  // not a number, outside what a radio can mean, or too far away
  AsSet,    // within the tolerance: the radio is where it was put
  Tuned,    // the operator turned the dial
};
// `baselineHz` 0: nothing set yet, any meaningful reading is as set. A
// reading within the tolerance of the transmit frequency (which many radios
// show while they transmit) is as set too.
DialReading judgeDial(double readingHz, double baselineHz, double transmitHz, double toleranceHz);

// Whether a frequency commanded at `commandHz` is commanded again at `newHz`:
// when it moved by at least the correction step (by anything with a step of
// 0), so a radio is not retuned for every hertz.
bool retunes(double commandHz, double newHz, double stepHz);

}  // namespace ky
