#pragma once
#include <ostream>
#include <string>

#include "hardware/hamlib_address.h"
#include "hardware/link_worker.h"

struct s_rot;

namespace ky {

// A rotator position in degrees, as commanded or as reported.
struct RotatorAngles {
  float azimuthDeg = 0;
  float elevationDeg = 0;
  friend bool operator==(const RotatorAngles&, const RotatorAngles&) = default;
};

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

// "rotator 127.0.0.1:4533", "rotator 601 /dev/ttyUSB0": the label of the
// link's lines on standard error.
std::string linkLabel(std::string_view what, std::string_view addressText);

// The link to the rotator at `address` (a Daemon or Direct address), asking
// for its position about once a second.
std::unique_ptr<RotatorLink> openRotatorLink(const HamlibAddress& address, std::string_view addressText,
                                             std::ostream& diag, LinkTiming timing = {});

}  // namespace ky
