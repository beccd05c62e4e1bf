// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_outputs.h"

namespace ky {

void LinkRotatorOutput::send(const RotatorState& command, DopplerCode pulse) {
  port_.send(command, pulse);
  if (enabled_ != 1) return;
  link_->post(command.linkCommand);
  sent_ = command.linkCommand;
}

DopplerCode LinkRadioOutput::send(DopplerCode, const RadioTuning& tuning) {
  if (enabled_ == 1 && tuning.receiveHz > 0) link_->post(tuning);
  return DopplerCode::Hold;
}

}  // namespace ky
