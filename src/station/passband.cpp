// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/passband.h"

#include <algorithm>
#include <cmath>

namespace ky {
namespace {

// Converts between a place in a transponder's downlink passband, counted in hertz from the low
// edge, and the frequencies heard there. frequenciesAtPlace goes from place to downlink and
// uplink, and placeOfDownlink goes back from a tuned downlink to a place. The windows give the
// same limits, margin included, that placeOfDownlink accepts.
double hz(const std::optional<std::int64_t>& value) { return value ? double(*value) : 0; }

}  // namespace

double passbandWidthHz(const Transmitter& t) {
  return hasDownlinkPassband(t) ? hz(t.downlinkHighHz) - hz(t.downlinkLowHz) : 0;
}

double startingPlaceHz(const Transmitter& t, std::optional<double> rememberedHz) {
  const double width = passbandWidthHz(t);
  if (width <= 0) return 0;
  // A NaN would pass straight through the clamp below, since every comparison with it is false, so
  // it starts at the centre like a missing place.
  if (!rememberedHz || !std::isfinite(*rememberedHz)) return width / 2;
  return std::clamp(*rememberedHz, 0.0, width);
}

SatelliteFrequencies frequenciesAtPlace(const Transmitter& t, double placeHz) {
  SatelliteFrequencies f;
  if (!t.downlinkLowHz) {
    f.uplinkHz = hz(t.uplinkLowHz);
    return f;
  }
  f.downlinkHz = hz(t.downlinkLowHz) + placeHz;
  if (!t.uplinkLowHz) return f;
  if (!hasDownlinkPassband(t)) {
    f.uplinkHz = hz(t.uplinkLowHz) + placeHz;
    return f;
  }
  f.invertingUplink = t.invert;
  // With a downlink of 145935000 to 145995000 Hz and an uplink from 435610000 Hz, place 10000
  // hears 145945000 and sends on 435660000 if inverting, else on 435620000.
  f.uplinkHz = t.invert ? hz(t.uplinkLowHz) + (hz(t.downlinkHighHz) - f.downlinkHz)
                        : hz(t.uplinkLowHz) + (f.downlinkHz - hz(t.downlinkLowHz));
  return f;
}

std::optional<PassbandPlace> placeOfDownlink(const Transmitter& t, double downlinkHz) {
  if (!hasDownlinkPassband(t) || !std::isfinite(downlinkHz)) return std::nullopt;
  const double low = hz(t.downlinkLowHz), high = hz(t.downlinkHighHz);
  if (downlinkHz < low - kPassbandMarginHz || downlinkHz > high + kPassbandMarginHz) return std::nullopt;
  const double inside = std::clamp(downlinkHz, low, high);
  // A downlink 20 kHz below the low edge gives place 0 marked as outside; one 60 kHz below was
  // turned away above.
  return PassbandPlace{inside - low, inside != downlinkHz};
}

std::optional<FrequencyWindow> passbandWindow(const Transmitter& t) {
  if (!hasDownlinkPassband(t)) return std::nullopt;
  return FrequencyWindow{hz(t.downlinkLowHz) - kPassbandMarginHz, hz(t.downlinkHighHz) + kPassbandMarginHz};
}

std::optional<FrequencyWindow> uplinkPassbandWindow(const Transmitter& t) {
  if (!hasDownlinkPassband(t) || !t.uplinkLowHz || !t.uplinkHighHz || *t.uplinkHighHz <= *t.uplinkLowHz)
    return std::nullopt;
  return FrequencyWindow{hz(t.uplinkLowHz) - kPassbandMarginHz, hz(t.uplinkHighHz) + kPassbandMarginHz};
}

}  // namespace ky
