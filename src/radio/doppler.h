// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place range rate becomes frequencies: the shift of each link, the
// frequencies at the antenna and at the radio's dials, the figure the
// tracking screen shows, and a dial reading taken back to the satellite's
// frame.
//
//   const FrequencyPlan plan = frequencyPlanOf(settings);
//   const LinkDoppler now = linkDoppler(plan, angles.rangeRateKmS);
//   radio.set(now.receiveDialHz, now.transmitDialHz);
//   show(shownShiftKHz(plan, angles.rangeRateKmS, ShiftFigure::Classic));
#include <optional>

#include "radio/frequency_plan.h"

namespace ky {

inline constexpr double kLightSpeedKmS = 299792.458;

// The frequencies of one moment, for a satellite whose distance changes at
// `rangeRateKmS` (positive: receding). To first order in range rate / c, so
// that each frequency and its reading back are exact inverses.
struct LinkDoppler {
  // The shift each link's signal takes on its way, Hz: the downlink as heard
  // at the antenna minus as sent (-downlink x rate / c), the uplink as it
  // reaches the satellite minus as sent (-|uplink| x rate / c). Receding
  // makes both negative. 0 for a link the plan has not.
  double downlinkShiftHz = 0;
  double uplinkShiftHz = 0;
  // At the antenna: the downlink as heard, and what must be sent for the
  // satellite to hear its uplink. 0 for a link the plan has not.
  double receiveAntennaHz = 0;
  double transmitAntennaHz = 0;
  // At the radio: through the converters, calibrated, in whole hertz. 0
  // where the plan has no such link (and where a converter's offset would
  // leave no positive frequency).
  double receiveDialHz = 0;
  double transmitDialHz = 0;
};

LinkDoppler linkDoppler(const FrequencyPlan& plan, double rangeRateKmS);

// How the total shift on the tracking screen is worked out.
enum class ShiftFigure {
  // The classic model's own 32-bit figure: the frequencies as 32-bit floats
  // and the speed of light as 299.792 km/ms, as that model has always given
  // it (and the port's Doppler pulses follow it).
  Classic,
  // From the exact speed of light: the sum of linkDoppler's shifts, the
  // uplink's with the opposite sign for an inverting transponder.
  Exact,
};

// The total shift of uplink plus downlink, kHz: -(downlink + uplink) x range
// rate / c, the uplink signed as in the plan, so that with an inverting
// transponder its shift counts against the downlink's. A shift of zero has
// no sign.
float shownShiftKHz(const FrequencyPlan& plan, float rangeRateKmS, ShiftFigure figure);

// A reading of the receive dial taken back to the satellite's frame: the
// downlink it hears, MHz. None when it stands for no positive frequency.
std::optional<double> downlinkOfReceiveDial(const FrequencyPlan& plan, double dialHz, double rangeRateKmS);

// A reading of the transmit dial taken back to the satellite's frame: the
// uplink the satellite hears, MHz, signed as the plan's. None when it stands
// for no positive frequency.
std::optional<double> uplinkOfTransmitDial(const FrequencyPlan& plan, double dialHz, double rangeRateKmS);

// The plan after the operator tuned the receive dial to `dialHz`: its
// downlink the one the dial now hears, and the uplink moved across the
// transponder with it, so that what is sent still comes out where it is
// heard: both move by the downlink's change (the uplink of an inverting
// transponder is given negative, so its frequency goes the other way). None
// when the reading stands for no frequency, or the turn would take the
// uplink through zero (its sign, which says how the transponder turns the
// passband, never changes by a turn).
std::optional<FrequencyPlan> planAfterDialTurn(const FrequencyPlan& plan, double dialHz, double rangeRateKmS);

// The plan after the operator tuned a second radio's transmit dial to
// `dialHz`: its uplink the one the satellite now hears, and the downlink
// moved by the uplink's change (against it for an inverting transponder),
// so that what is heard is still where it is sent. None as above, and for a
// plan with no uplink or a downlink that would not stay positive.
std::optional<FrequencyPlan> planAfterTransmitDialTurn(const FrequencyPlan& plan, double dialHz, double rangeRateKmS);

}  // namespace ky
