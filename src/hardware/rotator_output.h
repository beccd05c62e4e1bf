// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "hardware/hardware_state.h"
#include "hardware/link_status.h"
#include "hardware/link_values.h"

namespace ky {

// Where the rotator command goes: the converters on the parallel port, or a
// rotator link. Tracking, the rotator test page and the exit step send
// through this and know nothing of what is behind it.
class RotatorOutput {
 public:
  virtual ~RotatorOutput() = default;
  // One output of the commanded angles. `pulse` is the Doppler pulse request
  // of the same moment: the parallel port gives it in the same write
  // sequence as it loads the converters.
  virtual void send(const RotatorState& command, DopplerCode pulse) = 0;
  // The link's state; Unused for the port, which has no read-back.
  virtual LinkStatus status() const { return {}; }
  // The position the rotator reported last, if it reports one.
  virtual std::optional<RotatorAngles> reportedPosition() const { return std::nullopt; }
  // The range the rotator reported at its connection, if it reports one.
  virtual std::optional<RotatorRange> range() const { return std::nullopt; }
  // The angles that last went out, in this output's own degrees (the port's
  // converters', or the rotator's on a link): a send that went nowhere (no
  // port device, a link while the equipment is not in use) leaves them as
  // they were. None before the first that went out.
  virtual std::optional<RotatorAngles> lastSent() const { return std::nullopt; }
};

}  // namespace ky
