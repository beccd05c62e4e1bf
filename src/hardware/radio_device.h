// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hardware/hamlib_address.h"
#include "hardware/link_values.h"
#include "hardware/link_worker.h"
#include "hardware/radio_calls.h"

namespace ky {

// What a radio link drives: the radio that receives (and transmits, when
// there is an uplink and no second radio), or a second radio for the
// uplink alone, tuned on the VFO it has in use (its main one).
enum class RadioRole { Transceiver, Transmitter };

// A radio on a link, through its calls (rigctld's protocol or Hamlib); used
// on the link's thread only, but for interrupt().
//
// No VFO is ever chosen on the radio to reach another: with calls that name
// the VFO (rigctld -o) the radio receives on its main VFO and sends on its
// sub VFO, in its satellite mode where it has one, else in split; with calls
// that cannot name one, in split ("S 1 TX", the uplink with "I"), a
// satellite mode found on turned off first. Closing the link leaves the
// radio as it was found: satellite mode and split, and the modes and tone
// the link changed (each read just before the link first changed it).
//
// Every setting begins with one reading of the dial (the receive dial; a
// transmit radio's own): a reading is the operator's turn only against a
// frequency the link set, within the command's window, and when it is not
// the other VFO's frequency (radio/dial_rules.h); a turn is reported (its
// number goes up) and not set over, and a command made before that report
// was followed is not set. Readings that can be no turn are counted.
class RadioDevice {
 public:
  using Command = RadioTuning;
  using Report = DialReport;
  using Info = RadioInfo;

  RadioDevice(std::unique_ptr<RadioCalls> calls, RadioRole role) : calls_(std::move(calls)), role_(role) {}
  RadioDevice(RadioDevice&&) noexcept = default;

  LinkResult open();
  void close();
  LinkResult apply(const Command& tuning, std::optional<Report>& fresh);
  LinkResult poll(Report& dial);
  Info info() const { return info_; }
  void interrupt() { calls_->interrupt(); }

 private:
  // What the radio held before the link first changed it; nothing where
  // the link has not read it (or the radio would not tell).
  struct Found {
    bool satelliteMode = false;
    bool split = false;
    std::optional<std::string> receiveMode, transmitMode;
    std::optional<int> toneTenthsHz;
    std::optional<bool> toneOn;
  };
  // What this connection set.
  struct Set {
    double receiveHz = 0, transmitHz = 0;
    std::string receiveMode, transmitMode;
    int toneTenthsHz = 0;
  };
  enum class ModeOf { Receive, Transmit };

  RadioVfo receiveVfo() const;
  RadioVfo transmitVfo() const;
  // The uplink goes out with "I" and "X" (split through calls that name no VFO).
  bool splitCalls() const;
  LinkResult readDial(Report& dial, bool& otherVfo);
  LinkResult enterTransmitWay();
  LinkResult setMode(ModeOf which, const std::string& wanted);
  LinkResult setTone(int wantedTenthsHz);
  LinkResult setReceive(double hz);
  LinkResult setTransmit(double hz);
  void report(Report& dial) const;
  // The dial's frequencies commanded of late, and where they run.
  void keepTrack(double commandHz);
  DialWindow track() const;
  void refused(const std::string& what);
  bool wasRefused(const std::string& what) const;

  std::unique_ptr<RadioCalls> calls_;
  RadioRole role_;
  RadioInfo info_;
  Found found_;
  // What a connection lost before the radio was put back as found leaves
  // for the next one: the radio then holds what the link set, not what the
  // operator had, and the end puts back the operator's.
  struct Unrestored {
    Found found;
    bool satelliteModeTurnedOff = false;
    RadioWay way = RadioWay::Simplex;
  };
  std::optional<Unrestored> unrestored_;
  RadioWay wayBefore_ = RadioWay::Simplex;  // the way a lost connection left the radio in
  Set set_;
  std::vector<std::string> refusals_;  // not asked again while the link is up
  std::deque<std::pair<std::chrono::steady_clock::time_point, double>> track_;
  double baselineHz_ = 0;  // the dial's frequency set, or the turn seen, last
  double toleranceHz_ = 10;
  DialWindow window_;
  bool satelliteModeTurnedOff_ = false;  // by the link, for split: on again at the end
  bool answering_ = false;  // no call of this connection was lost: worth restoring what was found
  std::uint64_t tuning_ = 0;  // the number of the operator's tuning seen last, 0 for none
  std::uint64_t readings_ = 0;
};

using RadioLink = LinkWorker<RadioDevice>;

// The link to the radio at `address`: rigctld's protocol for a daemon,
// Hamlib for a model opened directly. It reads the dial about once a
// second and sets it at the pace of `timing`.
std::unique_ptr<RadioLink> openRadioLink(const HamlibAddress& address, std::string_view addressText,
                                         std::ostream& diag, LinkTiming timing = radioTiming(),
                                         RadioRole role = RadioRole::Transceiver);

}  // namespace ky
