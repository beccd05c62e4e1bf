// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/link_values.h"
#include "hardware/radio_command.h"
#include "station/station_settings.h"
#include "station/transmitter_tuning.h"

namespace ky {

// Following the dial with a transmitter chosen (or on the beacon): a turn not
// followed yet is taken back to the downlink it hears (the receive
// converter and the calibration undone, the Doppler shift taken off) and
// moves the place in the passband (or the offset off the beacon or the
// single frequency), never values 6 and 7; a reading the passband does not
// take is no turn. Without either it is followDial, which moves values 6 and
// 7. True when the tuning or the settings changed.
bool followTunedDial(RadioState& radio, StationSettings& settings, TransmitterTuning& tuning, const DialReport& dial,
                     double rangeRateKmS);

// The same for the dial of a second radio that transmits alone: a turn is
// taken back to the uplink the satellite hears and moves the place so that
// the downlink comes out there (followUplinkTurn); the receiving radio is
// then set to that downlink. Without a transmitter (or on the beacon, where
// the place stays) it is followTransmitDial, which moves values 6 and 7.
bool followTunedTransmitDial(RadioState& radio, StationSettings& settings, TransmitterTuning& tuning,
                             const DialReport& dial, double rangeRateKmS);

// What the tuning asks of the radio besides its frequencies, put in its
// command: the modes, the uplink's CTCSS tone (0 for none), and the dial
// readings that may be turns in the passband, at the dials (through the
// converters and the calibration) for this range rate.
void setRadioSetup(RadioTuning& command, const StationSettings& settings, const TransmitterTuning& tuning,
                   double rangeRateKmS);

}  // namespace ky
