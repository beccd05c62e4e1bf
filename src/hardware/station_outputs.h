#pragma once
#include <iostream>
#include <memory>
#include <string>

#include "hardware/equipment_outputs.h"
#include "hardware/link_outputs.h"
#include "hardware/parallel_port_outputs.h"
#include "station/station_settings.h"

namespace ky {

// The station's rotator and Doppler outputs as the settings choose them: the
// parallel port, or a Hamlib link for an address in rotatorAddress or
// radioAddress. Owns the links (their threads end with it, the rotator's
// last command delivered first).
class StationOutputs {
 public:
  StationOutputs(Port& port, const StationSettings& settings, std::ostream& diag = std::cerr);

  // Opens, replaces or closes the links so that they match the addresses the
  // settings hold now; a link whose address did not change is kept as it is.
  void followAddresses();

  EquipmentOutputs outputs() { return {rotator(), doppler()}; }
  RotatorOutput& rotator();
  DopplerOutput& doppler();

  // The state shown beside each address: empty with no address, "off: ..."
  // for an address in neither form (only a hand-edited file holds one).
  std::string rotatorStatusText() const;
  std::string radioStatusText() const;

 private:
  const StationSettings& settings_;
  std::ostream& diag_;
  PortRotatorOutput portRotator_;
  PortDopplerOutput portDoppler_;
  std::string rotatorAddress_, radioAddress_;  // what the links were opened for
  std::unique_ptr<LinkRotatorOutput> rotatorLink_;
  std::unique_ptr<LinkRadioOutput> radioLink_;
};

}  // namespace ky
