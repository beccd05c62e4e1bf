// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>

#include "hardware/doppler_output.h"
#include "hardware/port_output.h"
#include "hardware/rotator_output.h"

namespace ky {

// The rotator converters on the parallel port: every send is the ten-write
// output, with the pulse request on the Doppler lines, at the address
// given with the outputs of the moment.
class PortRotatorOutput : public RotatorOutput {
 public:
  explicit PortRotatorOutput(Port& port) : port_(port) {}
  void send(const RotatorState& command, DopplerCode pulse) override;
  std::optional<RotatorAngles> lastSent() const override { return sent_; }
  void setAddress(std::uint16_t lptAddress) { lptAddress_ = lptAddress; }

 private:
  Port& port_;
  std::uint16_t lptAddress_ = 0;
  std::optional<RotatorAngles> sent_;
};

// The Doppler correction circuit on the port's pulse lines: the pulse
// request goes to the port as it is.
class PortDopplerOutput : public DopplerOutput {
 public:
  DopplerCode send(DopplerCode pulse, const RadioTuning&) override { return pulse; }
};

}  // namespace ky
