#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "hardware/hamlib_address.h"
#include "hardware/link_values.h"
#include "hardware/link_worker.h"

struct s_rig;

namespace ky {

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
