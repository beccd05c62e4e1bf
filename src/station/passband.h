// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tuning across a transponder's passband: where the operator listens (the
// place, counted from the downlink's low edge) and the uplink that comes out
// there, all in the satellite's own frame.
#include <optional>

#include "station/transmitter.h"

namespace ky {

// How far past a passband's edge the dial may be turned and still be
// followed: a beacon just outside the passband, a station heard at the edge.
inline constexpr double kPassbandMarginHz = 50e3;

// The frequencies of one moment in the satellite's frame, in hertz; 0 for a
// link there is none of. `invertingUplink`: the transponder turns its
// passband upside down, so the uplink moves against the downlink.
struct SatelliteFrequencies {
  double downlinkHz = 0;
  double uplinkHz = 0;
  bool invertingUplink = false;
  friend bool operator==(const SatelliteFrequencies&, const SatelliteFrequencies&) = default;
};

// The downlink range's width; 0 for a single frequency.
double passbandWidthHz(const Transmitter& t);

// The place the radio starts at: the place remembered, kept within the
// passband, else the centre.
double startingPlaceHz(const Transmitter& t, std::optional<double> rememberedHz);

// The downlink heard at `placeHz` from the low edge, and the uplink that is
// heard there: uplink_low + (downlink_high - downlink) for an inverting
// transponder, uplink_low + (downlink - downlink_low) for another. A
// transmitter without a downlink range is its single frequencies (downlink_low
// and uplink_low) moved by `placeHz`, both the same way.
SatelliteFrequencies frequenciesAtPlace(const Transmitter& t, double placeHz);

// A downlink the operator tuned to, taken back to a place in the passband:
// inside it, the place itself; up to kPassbandMarginHz outside, the edge,
// marked as outside; further, none (no dial turn).
struct PassbandPlace {
  double placeHz = 0;
  bool outside = false;
};
std::optional<PassbandPlace> placeOfDownlink(const Transmitter& t, double downlinkHz);

// The downlinks (the satellite's frame) in which a dial reading can be a
// turn within the passband: the passband and its margin on both sides.
struct FrequencyWindow {
  double lowHz = 0;
  double highHz = 0;
};
std::optional<FrequencyWindow> passbandWindow(const Transmitter& t);
// The same of the uplink's range, for a dial that transmits.
std::optional<FrequencyWindow> uplinkPassbandWindow(const Transmitter& t);

}  // namespace ky
