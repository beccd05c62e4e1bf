// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "hardware/hamlib_address.h"
#include "hardware/hamlib_handle.h"
#include "hardware/link_values.h"
#include "hardware/link_worker.h"

namespace ky {

// A radio reached through Hamlib (rigctld or a model opened directly); used
// on its link's thread only, but for interrupt().
//
// Every setting of a new frequency begins with a reading of the dial in the
// same exchange: a reading farther than the tolerance from the frequency
// last set is the operator's tuning, which is reported (its count goes up)
// and not overwritten; a tuning made before that report was followed is
// not set. With an uplink the radio is tuned in its satellite mode when
// Hamlib gives it one (receive on the main, transmit on the sub VFO), else
// in split; closing the link turns either off again when it was off when
// the link found the radio.
class HamlibRadioDevice {
 public:
  using Command = RadioTuning;
  using Report = DialReport;
  using Info = RadioInfo;

  explicit HamlibRadioDevice(HamlibAddress address) : handle_(std::move(address)) {}
  HamlibRadioDevice(HamlibRadioDevice&&) noexcept = default;

  LinkResult open();
  void close();
  LinkResult apply(const Command& tuning, std::optional<Report>& fresh);
  LinkResult poll(Report& dial);
  Info info() const { return info_; }
  void interrupt() { handle_.interrupt(); }

 private:
  // Called with Hamlib's lock held.
  LinkResult readDial(Report& dial, double toleranceHz);
  LinkResult setReceive(double hz);
  LinkResult setTransmit(double hz);
  LinkResult enterTransmitWay();
  bool targetsVfo() const;

  HamlibHandle<RigCalls> handle_;
  RadioInfo info_;
  RadioTuning set_;        // what this connection has set so far
  double baselineHz_ = 0;  // the receive frequency set, or the tuning seen, last
  double toleranceHz_ = 10;
  bool foundSatelliteMode_ = false, foundSplit_ = false;
  bool answering_ = false;  // no call of this connection was lost: worth restoring what was found
  std::uint64_t tuning_ = 0;  // the number of the operator's tuning seen last, 0 for none
  std::uint64_t readings_ = 0;
};

using RadioLink = LinkWorker<HamlibRadioDevice>;

// The link to the radio at `address` (a Daemon or Direct address), reading
// its dial about once a second and setting it up to about ten times a second.
std::unique_ptr<RadioLink> openRadioLink(const HamlibAddress& address, std::string_view addressText,
                                         std::ostream& diag, LinkTiming timing = radioTiming());

}  // namespace ky
