// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "hardware/doppler_output.h"
#include "hardware/link_values.h"
#include "hardware/radio_device.h"
#include "hardware/hamlib_rotator.h"
#include "hardware/rotator_output.h"

namespace ky {

// A rotator on a link. The port output still goes out in every send, as it
// does without a link (its converters may be wired or not); the command in
// the rotator's own degrees (RotatorState::linkCommand) reaches the link
// only while the equipment is enabled (status 1).
class LinkRotatorOutput : public RotatorOutput {
 public:
  LinkRotatorOutput(std::unique_ptr<RotatorLink> link, RotatorOutput& port, std::int16_t enabled)
      : link_(std::move(link)), port_(port), enabled_(enabled) {}
  void send(const RotatorState& command, DopplerCode pulse) override;
  LinkStatus status() const override { return link_->status(); }
  std::optional<RotatorAngles> reportedPosition() const override { return link_->report(); }
  std::optional<RotatorRange> range() const override { return link_->info(); }
  // The command last handed to the link; the link delivers it when it can.
  std::optional<RotatorAngles> lastSent() const override { return sent_; }
  void setEnabled(std::int16_t enabled) { enabled_ = enabled; }
  void stop() { link_->stop(); }
  bool waitFinished(std::chrono::steady_clock::time_point deadline) { return link_->waitFinished(deadline); }

 private:
  std::unique_ptr<RotatorLink> link_;
  RotatorOutput& port_;
  std::int16_t enabled_;
  std::optional<RotatorAngles> sent_;
};

// The radios on links: the one that receives (and transmits, without a
// second), and a second one that transmits alone (settings value 29). They
// are tuned while the equipment is enabled: with a second radio the first
// gets the downlink alone and the second the uplink, its mode and its tone,
// each carrying the operator's tunings followed on its own dial. With a
// receiving radio no pulses are left for the port's lines.
class LinkRadioOutput : public DopplerOutput {
 public:
  explicit LinkRadioOutput(std::int16_t enabled) : enabled_(enabled) {}
  // Each link replaced (or given up: null) finishes in the background.
  void setReceiveLink(std::unique_ptr<RadioLink> link) { receive_ = std::move(link); }
  void setTransmitLink(std::unique_ptr<RadioLink> link) { transmit_ = std::move(link); }
  bool hasLinks() const { return receive_ || transmit_; }
  bool hasReceiveLink() const { return receive_ != nullptr; }
  bool hasTransmitLink() const { return transmit_ != nullptr; }

  DopplerCode send(DopplerCode pulse, const RadioTuning& tuning) override;
  // The receiving radio's state (the transmitting one's without it).
  LinkStatus status() const override;
  // The receive radio's dial, with the uplink as the transmit radio was set.
  std::optional<DialReport> dialReport() const override;
  std::optional<DialReport> transmitDialReport() const override;
  std::optional<RadioInfo> radioInfo() const override { return receive_ ? receive_->info() : std::nullopt; }
  // The second radio's state; Unused without one.
  LinkStatus transmitStatus() const { return transmit_ ? transmit_->status() : LinkStatus{}; }
  void setEnabled(std::int16_t enabled) { enabled_ = enabled; }
  void stop();
  bool waitFinished(std::chrono::steady_clock::time_point deadline);

 private:
  std::unique_ptr<RadioLink> receive_, transmit_;
  std::int16_t enabled_;
};

}  // namespace ky
