// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "platform/framebuffer.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "station/station_settings.h"

namespace ky {

// What lies between the antenna and the radio, on the equipment page's left
// under the prompt rows: the converters' offsets ("o": receive, then
// transmit, MHz; a 9750 MHz LNB is 9750), the radio's calibration ("k", Hz)
// and the address of a second radio that transmits ("t"; "-" gives the
// uplink back to the first one).
inline constexpr int kConvertersRow = 21, kCalibrationRow = 22, kTransmitRadioRow = 23;
inline constexpr int kRadioSetupColumn = 10;
// The rows end before the Doppler correction's column.
inline constexpr std::size_t kRadioSetupRoom = 34;

// "<o> Conv. RX 9750 TX 0 MHz", "<k> Calibration:    -300 Hz",
// "<t> TX radio: same as RX"; each cut to its room.
std::string convertersRowText(const StationSettings& settings);
std::string calibrationRowText(const StationSettings& settings);
std::string transmitRadioRowText(const StationSettings& settings);

void drawRadioSetupRows(Framebuffer& screen, const StationSettings& settings);

// The keys "o" and "k": asks at the prompt row and stores the reply (Esc or
// an empty reply keep the value). False for any other key. ("t" is asked as
// the other addresses are, and sets up the transmit radio's link.)
bool askRadioSetup(Platform& platform, StationSettings& settings, const KeyCode& key);

}  // namespace ky
