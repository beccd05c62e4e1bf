// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "hardware/hamlib_address.h"
#include "hardware/hamlib_handle.h"
#include "hardware/link_values.h"
#include "hardware/link_worker.h"

namespace ky {

// A rotator reached through Hamlib (rotctld or a model opened directly); used
// on its link's thread only, but for interrupt(). At each connection it
// reads the range the rotator reports (a daemon passes on its own); a
// reported position that is not a number or lies outside that range is left
// out. A command outside the range is sent all the same: the rotator is the
// one that refuses it, and the link shows that.
class HamlibRotatorDevice {
 public:
  using Command = RotatorAngles;  // set position
  using Report = RotatorAngles;   // the position the rotator reports
  using Info = RotatorRange;

  explicit HamlibRotatorDevice(HamlibAddress address) : handle_(std::move(address)) {}
  HamlibRotatorDevice(HamlibRotatorDevice&&) noexcept = default;

  LinkResult open();
  void close() { handle_.close(); }
  LinkResult apply(const Command& target, std::optional<Report>& fresh);
  LinkResult poll(Report& position);
  Info info() const { return range_; }
  void interrupt() { handle_.interrupt(); }

 private:
  HamlibHandle<RotCalls> handle_;
  RotatorRange range_;
};

using RotatorLink = LinkWorker<HamlibRotatorDevice>;

// The link to the rotator at `address` (a Daemon or Direct address), asking
// for its position about once a second.
std::unique_ptr<RotatorLink> openRotatorLink(const HamlibAddress& address, std::string_view addressText,
                                             std::ostream& diag, LinkTiming timing = {});

}  // namespace ky
