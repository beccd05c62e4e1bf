// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "hardware/equipment_outputs.h"
#include "hardware/hamlib_address.h"
#include "hardware/link_outputs.h"
#include "hardware/parallel_port_outputs.h"
#include "station/station_settings.h"

namespace ky {

// A rotator or radio address as kept in the settings, read once.
struct LinkAddress {
  std::string text;                     // empty: the parallel port
  // None: in neither form (only a hand-edited file holds one).
  std::optional<HamlibAddress> parsed = HamlibAddress{};
  friend bool operator==(const LinkAddress&, const LinkAddress&) = default;
};

// Reads `text` as an address.
LinkAddress linkAddressOf(const std::string& text);

// What the station's outputs are set up with: the addresses and the
// equipment status (the links carry commands only while it is 1). A
// transmit radio takes the uplink from the radio (value 29).
struct EquipmentConfig {
  std::int16_t rotatorEnabled = 0;
  LinkAddress rotator, radio, transmitRadio;
};

// The station's rotator and Doppler outputs: the parallel port, or a Hamlib
// link for a rotator or radio address. Set up by configure() at start-up
// and wherever the equipment page changes what it holds; it keeps what it
// is given and refers to nothing else. Owns the links: a link replaced or
// ended finishes in the background (link_worker.h), so nothing here waits
// on one but finish(), which also joins them.
class StationOutputs {
 public:
  explicit StationOutputs(Port& port, std::ostream& diag = std::cerr) : diag_(diag), portRotator_(port) {}

  // Opens, replaces or closes the links so that they match `config`; a link
  // whose address did not change is kept as it is.
  void configure(const EquipmentConfig& config);
  const EquipmentConfig& config() const { return config_; }

  // The outputs of one output step, the port's at `lptAddress`.
  EquipmentOutputs outputs(std::uint16_t lptAddress);
  RotatorOutput& rotatorOutput();
  DopplerOutput& dopplerOutput();

  // The state shown beside each address: empty with no address, "off: not
  // an address" for an address in neither form.
  std::string rotatorStatusText() const;
  std::string radioStatusText() const;
  std::string transmitRadioStatusText() const;
  // How the receiving radio is tuned, while its link is up.
  std::optional<RadioInfo> radioInfo() const;
  // The range the rotator on a link reported at its connection.
  std::optional<RotatorRange> rotatorRange() const;

  // The program's end: each link that is up delivers its last command (the
  // rotator's resting position) and closes (the radio left as it was found);
  // waits for that at most nine tenths of `limit`, and not at all for a link
  // that is not up. Then every link's thread, these and those ended before,
  // is joined: all within `limit`. The outputs are the port's from then on.
  void finish(std::chrono::milliseconds limit);

 private:
  std::ostream& diag_;
  PortRotatorOutput portRotator_;
  PortDopplerOutput portDoppler_;
  EquipmentConfig config_;
  std::unique_ptr<LinkRotatorOutput> rotatorLink_;
  std::unique_ptr<LinkRadioOutput> radioLink_;
  bool configured_ = false;  // the radio links match config_
};

// The configuration the settings hold (the addresses read here, once).
EquipmentConfig equipmentConfigOf(const StationSettings& settings);

}  // namespace ky
