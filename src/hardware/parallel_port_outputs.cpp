// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/parallel_port_outputs.h"

namespace ky {

void PortRotatorOutput::send(const RotatorState& command, DopplerCode pulse) {
  outputToPort(PortTarget{port_, lptAddress_}, command, pulse);
}

}  // namespace ky
