// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/parallel_port_outputs.h"

#include "platform/port.h"

namespace ky {

void PortRotatorOutput::send(const RotatorState& command, DopplerCode pulse) {
  outputToPort(PortTarget{port_, lptAddress_}, command, pulse);
  // A port without a device wrote nothing: the converters hold what they had.
  if (port_.isActive()) sent_ = RotatorAngles{command.azimuthCommandDeg, command.elevationCommandDeg};
}

}  // namespace ky
