#pragma once
#include <cstdint>

#include "hardware/doppler_output.h"
#include "hardware/port_output.h"
#include "hardware/rotator_output.h"

namespace ky {

// The rotator converters on the parallel port: every send is the ten-write
// output, with the pulse request on the Doppler lines, at the address the
// settings hold at that moment.
class PortRotatorOutput : public RotatorOutput {
 public:
  PortRotatorOutput(Port& port, const std::uint16_t& lptAddress) : port_(port), lptAddress_(lptAddress) {}
  void send(const RotatorState& command, DopplerCode pulse) override;

 private:
  Port& port_;
  const std::uint16_t& lptAddress_;
};

// The Doppler correction circuit on the port's pulse lines: the pulse
// request goes to the port as it is.
class PortDopplerOutput : public DopplerOutput {
 public:
  DopplerCode send(DopplerCode pulse, const RadioTuning&) override { return pulse; }
};

}  // namespace ky
