#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "hardware/hamlib_address.h"
#include "hardware/link_worker.h"

struct s_rig;

namespace ky {

// The frequencies a radio is set to, in hertz; a transmit frequency of 0
// sets none (no uplink), else it is set as the split transmit frequency.
struct RadioTuning {
  double receiveHz = 0;
  double transmitHz = 0;
  friend bool operator==(const RadioTuning&, const RadioTuning&) = default;
};

// What the radio reported: its receive (dial) frequency, and the receive
// frequency this link had set when it asked, so that a dial that differs
// from it tells of the operator's tuning rather than of a command on its way.
struct DialReport {
  double dialHz = 0;
  double setReceiveHz = 0;  // 0: nothing set yet on this connection
  std::uint64_t readNumber = 0;  // counts the readings, to tell a fresh one
};

// A radio reached through Hamlib (rigctld or a model opened directly); used
// on its link's thread only.
class HamlibRadioDevice {
 public:
  using Command = RadioTuning;
  using Report = DialReport;

  explicit HamlibRadioDevice(HamlibAddress address) : address_(std::move(address)) {}
  HamlibRadioDevice(HamlibRadioDevice&& other) noexcept;
  ~HamlibRadioDevice();

  LinkResult open();
  void close();
  LinkResult apply(const Command& tuning);
  LinkResult poll(Report& dial);

 private:
  HamlibAddress address_;
  s_rig* rig_ = nullptr;
  RadioTuning set_;  // what this connection has set so far
  bool splitOn_ = false;
  std::uint64_t readings_ = 0;
};

using RadioLink = LinkWorker<HamlibRadioDevice>;

// The link to the radio at `address` (a Daemon or Direct address), reading
// its dial about once a second.
std::unique_ptr<RadioLink> openRadioLink(const HamlibAddress& address, std::string_view addressText,
                                         std::ostream& diag, LinkTiming timing = {});

}  // namespace ky
