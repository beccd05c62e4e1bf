#include "hardware/parallel_port_outputs.h"

namespace ky {

void PortRotatorOutput::send(const RotatorState& command, DopplerCode pulse) {
  // The address field holds the port's base address as a 16-bit pattern.
  outputToPort(PortTarget{port_, static_cast<std::uint16_t>(lptAddress_)}, command, pulse);
}

}  // namespace ky
