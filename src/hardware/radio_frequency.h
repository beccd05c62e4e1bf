// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "hardware/link_values.h"
#include "station/station_settings.h"

namespace ky {

inline constexpr double kLightSpeedKmS = 299792.458;

// The tuning of a radio that follows the Doppler shift, in whole hertz: the
// receive frequency downlinkMHz x (1 - rangeRateKmS / c) and, when there is
// an uplink, the transmit frequency |uplinkMHz| x (1 + rangeRateKmS / c).
// A frequency of 0 (none set) gives 0.
RadioTuning dopplerTuning(double downlinkMHz, double uplinkMHz, double rangeRateKmS);

// The least difference between the dial a radio reports and the frequency
// set on it that counts as the operator's tuning: the correction step, but
// not below 10 Hz, the finest step many radios tune in.
double dialToleranceHz(double dopplerStepHz);

// Frequencies a radio can mean, 100 kHz to 300 GHz; a reading outside them
// (or not a number) is left out.
inline constexpr double kLowestRadioHz = 100e3;
inline constexpr double kHighestRadioHz = 300e9;
// The farthest a reading may lie from the receive frequency last set: no
// transponder spans more, so a reading beyond it is no dial turn.
inline constexpr double kFarthestDialTurnHz = 1e6;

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

// The tuning last commanded to the radio and the operator's tunings it has
// followed.
struct RadioState {
  RadioTuning command;
};

// One pass: each frequency is commanded again only when the new value differs
// from the one last commanded by at least dopplerStepHz (any change with a
// step of 0).
void updateRadioCommand(RadioState& radio, const StationSettings& settings, double rangeRateKmS);

// Following the dial: a report of a tuning not followed yet (its number
// above the one followed) makes the dial the downlink (in the satellite's
// frame), and the uplink moves with it across the transponder, by the same
// amount for a normal one and the opposite for an inverting one (given
// negative): both come to uplinkMHz + the downlink's change. The command
// becomes the dial, so nothing is sent back, and carries the tuning's
// number from then on. True when the settings changed.
bool followDial(RadioState& radio, StationSettings& settings, const DialReport& dial, double rangeRateKmS);

}  // namespace ky
