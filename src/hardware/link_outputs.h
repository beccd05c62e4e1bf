// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "hardware/doppler_output.h"
#include "hardware/hamlib_radio.h"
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
  void setEnabled(std::int16_t enabled) { enabled_ = enabled; }
  void stop() { link_->stop(); }
  bool waitFinished(std::chrono::steady_clock::time_point deadline) { return link_->waitFinished(deadline); }

 private:
  std::unique_ptr<RotatorLink> link_;
  RotatorOutput& port_;
  std::int16_t enabled_;
};

// A radio on a link: it is tuned while the equipment is enabled, and no
// pulses are left for the port's lines.
class LinkRadioOutput : public DopplerOutput {
 public:
  LinkRadioOutput(std::unique_ptr<RadioLink> link, std::int16_t enabled)
      : link_(std::move(link)), enabled_(enabled) {}
  DopplerCode send(DopplerCode pulse, const RadioTuning& tuning) override;
  LinkStatus status() const override { return link_->status(); }
  std::optional<DialReport> dialReport() const override { return link_->report(); }
  std::optional<RadioInfo> radioInfo() const override { return link_->info(); }
  void setEnabled(std::int16_t enabled) { enabled_ = enabled; }
  void stop() { link_->stop(); }
  bool waitFinished(std::chrono::steady_clock::time_point deadline) { return link_->waitFinished(deadline); }

 private:
  std::unique_ptr<RadioLink> link_;
  std::int16_t enabled_;
};

}  // namespace ky
