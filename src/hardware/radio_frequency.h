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
RadioTuning dopplerTuning(float downlinkMHz, float uplinkMHz, float rangeRateKmS);

// The least difference between the dial a radio reports and the frequency
// set on it that counts as the operator's tuning: the correction step, but
// not below 10 Hz, the finest step many radios tune in.
double dialToleranceHz(float dopplerStepHz);

// The tuning last commanded to the radio and the dial reading last looked at.
struct RadioState {
  RadioTuning command;
  std::uint64_t dialReadSeen = 0;
};

// One pass: each frequency is commanded again only when the new value differs
// from the one last commanded by at least dopplerStepHz (any change with a
// step of 0).
void updateRadioCommand(RadioState& radio, const StationSettings& settings, float rangeRateKmS);

// Following the dial: a fresh reading taken after the radio was set to the
// commanded receive frequency, that differs from it by more than the
// tolerance, and is not the commanded transmit frequency (which many radios
// show while they transmit), is the operator's tuning. The dial becomes the downlink (in the
// satellite's frame) and the uplink moves with it across the transponder, by
// the same amount for a normal one and the opposite for an inverting one
// (given negative): both come to uplinkMHz + the downlink's change. True when
// the settings changed.
bool followDial(RadioState& radio, StationSettings& settings, const DialReport& dial, float rangeRateKmS);

}  // namespace ky
