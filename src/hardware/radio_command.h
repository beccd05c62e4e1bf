// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/link_values.h"
#include "station/station_settings.h"

namespace ky {

// The tuning last commanded to the radio and the operator's tunings it has
// followed.
struct RadioState {
  RadioTuning command;
};

// One pass: the radio's dials for the settings' frequencies and converters
// at `rangeRateKmS` (radio/doppler.h); each is commanded again only when it
// moved by at least dopplerStepHz (any change with a step of 0).
void updateRadioCommand(RadioState& radio, const StationSettings& settings, double rangeRateKmS);

// Following the dial: a report of a tuning not followed yet (its number
// above the one followed) makes the downlink the one the dial hears (in the
// satellite's frame, through the receive converter and the calibration), and
// the uplink moves with it across the transponder (planAfterDialTurn). The
// command becomes the dial, so nothing is sent back, and carries the
// tuning's number from then on. True when the settings changed.
bool followDial(RadioState& radio, StationSettings& settings, const DialReport& dial, double rangeRateKmS);

// The same for the dial of a second radio that transmits alone: a turn not
// followed yet makes the uplink the one it sends, and the downlink moves
// with it across the transponder (planAfterTransmitDialTurn). The command's
// transmit frequency becomes the dial, and its receive frequency the new
// downlink's, which the receiving radio is set to.
bool followTransmitDial(RadioState& radio, StationSettings& settings, const DialReport& dial, double rangeRateKmS);

}  // namespace ky
