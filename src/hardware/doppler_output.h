// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "hardware/hardware_state.h"
#include "hardware/link_status.h"
#include "hardware/link_values.h"

namespace ky {

// Where the Doppler correction goes: pulses on the parallel port's lines to
// the correction circuit, or the frequencies of a radio link.
class DopplerOutput {
 public:
  virtual ~DopplerOutput() = default;
  // One output of the correction: the pulse request and the radio tuning of
  // this moment (a receive frequency of 0 tunes nothing). Returns the pulse
  // request left for the port's lines.
  virtual DopplerCode send(DopplerCode pulse, const RadioTuning& tuning) = 0;
  // The link's state; Unused for the port.
  virtual LinkStatus status() const { return {}; }
  // The radio's dial as last read, if a radio reports one.
  virtual std::optional<DialReport> dialReport() const { return std::nullopt; }
  // A second radio's dial, which transmits alone, as last read.
  virtual std::optional<DialReport> transmitDialReport() const { return std::nullopt; }
  // How the radio is tuned, while a radio link is up.
  virtual std::optional<RadioInfo> radioInfo() const { return std::nullopt; }
};

}  // namespace ky
