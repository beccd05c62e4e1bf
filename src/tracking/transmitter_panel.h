// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>

#include "radio/doppler.h"
#include "platform/framebuffer.h"
#include "station/passband.h"
#include "station/transmitter_tuning.h"

namespace ky {

// Two rows under the tracking screen's header row, in the centre panel's
// columns 22 to 62, shown while the satellite tracked has a transmitter
// chosen or a beacon known: what the radio is tuned to. The first row names
// the transmitter, its modes and where in the passband the operator is
// ("+30.000 kHz" from the low edge, "outside the passband", "beacon"); the
// second gives the downlink and uplink in the satellite's frame and at the
// dial, in MHz ("D435.64000>435.63123 U145.96500>145.97432"). Without either
// nothing is drawn there, so the screen stays as it was.
inline constexpr int kTransmitterPanelRow = 26;
inline constexpr int kTransmitterPanelColumn = 22;
inline constexpr std::size_t kTransmitterPanelWidth = 41;

bool showsTransmitterPanel(const TransmitterTuning& tuning);

// The two rows' texts, each kTransmitterPanelWidth characters.
std::array<std::string, 2> transmitterPanelText(const TransmitterTuning& tuning, const SatelliteFrequencies& satellite,
                                                const LinkDoppler& dial);

// Prints the rows where they changed; nothing when not shown.
void showTransmitterPanel(Framebuffer& screen, const TransmitterTuning& tuning, const SatelliteFrequencies& satellite,
                          const LinkDoppler& dial);

}  // namespace ky
