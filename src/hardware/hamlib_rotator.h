#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "hardware/hamlib_address.h"
#include "hardware/link_values.h"
#include "hardware/link_worker.h"

struct s_rot;

namespace ky {

// A rotator reached through Hamlib (rotctld or a model opened directly); used
// on its link's thread only.
class HamlibRotatorDevice {
 public:
  using Command = RotatorAngles;  // set position
  using Report = RotatorAngles;   // the position the rotator reports

  explicit HamlibRotatorDevice(HamlibAddress address) : address_(std::move(address)) {}
  HamlibRotatorDevice(HamlibRotatorDevice&& other) noexcept;
  ~HamlibRotatorDevice();

  LinkResult open();
  void close();
  LinkResult apply(const Command& target);
  LinkResult poll(Report& position);

 private:
  HamlibAddress address_;
  s_rot* rot_ = nullptr;
};

using RotatorLink = LinkWorker<HamlibRotatorDevice>;

// The link to the rotator at `address` (a Daemon or Direct address), asking
// for its position about once a second.
std::unique_ptr<RotatorLink> openRotatorLink(const HamlibAddress& address, std::string_view addressText,
                                             std::ostream& diag, LinkTiming timing = {});

}  // namespace ky
