// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracking/transmitter_panel.h"

#include "format/field_room.h"
#include "format/frequency_text.h"
#include "format/utf8_text.h"
#include "platform/code_page.h"

namespace ky {
namespace {

constexpr int kTextColour = 8;

// One mode when transmit is empty or equals receive, else receive first and a "-" for a missing
// receive mode: receive "USB" with transmit "LSB" gives "USB/LSB". Both empty gives an empty text,
// which firstRow leaves out.
std::string modesText(const RadioModes& modes) {
  if (modes.transmit.empty() || modes.transmit == modes.receive) return modes.receive;
  return (modes.receive.empty() ? "-" : modes.receive) + "/" + modes.transmit;
}

// The order of the tests decides: the beacon wins even while a transmitter is chosen, and "outside
// the passband" replaces the place. Empty when there is nothing to say, as for a transmitter
// without a downlink passband.
std::string stateText(const TransmitterTuning& tuning) {
  if (tuning.onBeacon) return "beacon";
  if (!tuning.transmitter) return {};
  if (tuning.outside) return "outside the passband";
  if (hasDownlinkPassband(*tuning.transmitter)) return signedKilohertzText(tuning.placeHz) + " kHz";
  return {};
}

std::string firstRow(const TransmitterTuning& tuning) {
  const std::string name =
      !tuning.transmitter ? "none: the F4 frequencies"
                          : tuning.transmitter->description.empty() ? tuning.transmitter->uuid : tuning.transmitter->description;
  std::string tail;
  // Each part brings its own leading blank, so an empty one leaves no double gap.
  for (const std::string& part : {modesText(modesInUse(tuning)), stateText(tuning)})
    if (!part.empty()) tail += " " + part;
  const std::size_t tailLength = characterCount(tail);
  // The sizes are unsigned: without the comparison a tail longer than the panel would wrap round
  // to a huge room. A tail of 13 characters leaves 41 - 13 = 28 for the name.
  const std::size_t room = kTransmitterPanelWidth > tailLength ? kTransmitterPanelWidth - tailLength : 0;
  return fillRoom(fillRoom(name, room) + tail, kTransmitterPanelWidth);
}

// "D435.64000>435.63123 U145.96500>145.97432" with as many decimals (5 to 3)
// as the row has room for.
std::string secondRow(const SatelliteFrequencies& satellite, const LinkDoppler& dial) {
  std::string row;
  // The first try that fits wins. Two links of three-digit MHz fill exactly 41 characters with 5
  // decimals; a five-digit downlink beside such an uplink needs 45, and 4 decimals bring it back
  // to 41.
  for (int decimals = 5; decimals >= 3; --decimals) {
    // Without a downlink the uplink is appended to the row, so text left from the try before would
    // stay in front of it.
    row.clear();
    if (satellite.downlinkHz > 0)
      row = "D" + megahertzText(satellite.downlinkHz, decimals) + ">" + megahertzText(dial.receiveDialHz, decimals);
    if (satellite.uplinkHz > 0)
      row += (row.empty() ? "" : " ") + std::string("U") + megahertzText(satellite.uplinkHz, decimals) + ">" +
             megahertzText(dial.transmitDialHz, decimals);
    if (row.size() <= kTransmitterPanelWidth) break;
  }
  return fillRoom(row, kTransmitterPanelWidth);
}

}  // namespace

bool showsTransmitterPanel(const TransmitterTuning& tuning) { return tuning.transmitter || tuning.beacon; }

std::array<std::string, 2> transmitterPanelText(const TransmitterTuning& tuning, const SatelliteFrequencies& satellite,
                                                const LinkDoppler& dial) {
  return {firstRow(tuning), secondRow(satellite, dial)};
}

void showTransmitterPanel(Framebuffer& screen, const TransmitterTuning& tuning, const SatelliteFrequencies& satellite,
                          const LinkDoppler& dial) {
  if (!showsTransmitterPanel(tuning)) return;
  const std::array<std::string, 2> rows = transmitterPanelText(tuning, satellite, dial);
  screen.setTextColour(kTextColour);
  for (int k = 0; k < 2; ++k) {
    // The screen is compared in its own code page, so the text is converted first; columns count
    // from 1, string positions from 0.
    const int row = kTransmitterPanelRow + k;
    const std::string& text = rows[std::size_t(k)];
    // Printed only when it changed: the panel is shown in every pass.
    if (screen.rowText(row).substr(kTransmitterPanelColumn - 1, kTransmitterPanelWidth) != pageCodesOf(text))
      screen.printAt(row, kTransmitterPanelColumn, text);
  }
}

}  // namespace ky
