// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_outputs.h"

namespace ky {

// Hands rotator commands and radio tunings on to their links, and gathers what the links report.
// Only an enabled value of 1 lets a command reach a link, while the port output and the returned
// pulse do not depend on it. With two radios one tuning is cut into two, and the dial reports are
// joined again.
void LinkRotatorOutput::send(const RotatorState& command, DopplerCode pulse) {
  port_.send(command, pulse);
  if (enabled_ != 1) return;
  link_->post(command.linkCommand);
  sent_ = command.linkCommand;
}

DopplerCode LinkRadioOutput::send(DopplerCode pulse, const RadioTuning& tuning) {
  // A receiving link holds the pulses even while the equipment is not enabled.
  const DopplerCode left = receive_ ? DopplerCode::Hold : pulse;
  if (enabled_ != 1) return left;
  // Each radio is given only what it uses, so that a change of the other's
  // part wakes no link.
  if (transmit_ && tuning.transmitHz > 0) {
    RadioTuning uplink = tuning;
    uplink.receiveHz = 0;
    uplink.receiveMode.clear();
    uplink.receiveWindow = {};
    // The second radio's own count moves into the general field: counts 3 and 5 are posted as 5
    // and 0.
    uplink.tuningsFollowed = tuning.transmitTuningsFollowed;
    uplink.transmitTuningsFollowed = 0;
    transmit_->post(uplink);
  }
  if (receive_ && tuning.receiveHz > 0) {
    RadioTuning downlink = tuning;
    if (transmit_) {
      downlink.transmitHz = 0;
      downlink.transmitMode.clear();
      downlink.ctcssToneHz = 0;
      downlink.transmitWindow = {};
    }
    downlink.transmitTuningsFollowed = 0;
    receive_->post(downlink);
  }
  return left;
}

LinkStatus LinkRadioOutput::status() const {
  if (receive_) return receive_->status();
  return transmitStatus();
}

std::optional<DialReport> LinkRadioOutput::dialReport() const {
  if (!receive_) return std::nullopt;
  std::optional<DialReport> report = receive_->report();
  if (report && transmit_) {
    const std::optional<DialReport> uplink = transmit_->report();
    // The first radio was given no uplink, so its own figure is replaced; 0 while the second has
    // no report.
    report->setTransmitHz = uplink ? uplink->setTransmitHz : 0;
  }
  return report;
}

std::optional<DialReport> LinkRadioOutput::transmitDialReport() const {
  return transmit_ ? transmit_->report() : std::nullopt;
}

void LinkRadioOutput::stop() {
  if (receive_) receive_->stop();
  if (transmit_) transmit_->stop();
}

bool LinkRadioOutput::waitFinished(std::chrono::steady_clock::time_point deadline) {
  // Both waits share one absolute deadline, and the second is made even if the first ran out.
  const bool received = !receive_ || receive_->waitFinished(deadline);
  const bool transmitted = !transmit_ || transmit_->waitFinished(deadline);
  return received && transmitted;
}

}  // namespace ky
