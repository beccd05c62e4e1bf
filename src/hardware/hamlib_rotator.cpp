#include "hardware/hamlib_rotator.h"

#include <hamlib/rotator.h>

#include <cerrno>
#include <memory>

#include "hardware/daemon_reach.h"
#include "hardware/hamlib_call.h"

namespace ky {
namespace {

void setConf(ROT* rot, const char* name, const std::string& value) {
  rot_set_conf(rot, rot_token_lookup(rot, name), value.c_str());
}

}  // namespace

HamlibRotatorDevice::HamlibRotatorDevice(HamlibRotatorDevice&& other) noexcept
    : address_(std::move(other.address_)), rot_(other.rot_) {
  other.rot_ = nullptr;
}

HamlibRotatorDevice::~HamlibRotatorDevice() { close(); }

LinkResult HamlibRotatorDevice::open() {
  close();
  const bool daemon = address_.kind == HamlibAddress::Kind::Daemon;
  if (daemon) {
    if (LinkResult reached = reachDaemon(address_); !reached.isOk()) return reached;
  }
  const auto hamlib = lockHamlib();
  quietHamlib();
  rot_ = rot_init(daemon ? ROT_MODEL_NETROTCTL : rot_model_t(address_.model));
  if (rot_ == nullptr) return {LinkResult::Kind::Lost, "no such Hamlib model"};
  for (const auto& [name, value] : hamlibSettings(address_, "rot_pathname")) setConf(rot_, name.c_str(), value);
  errno = 0;
  const int code = rot_open(rot_);
  const int savedErrno = errno;
  if (code != RIG_OK) {
    rot_cleanup(rot_);
    rot_ = nullptr;
  }
  return hamlibResult(code, savedErrno);
}

void HamlibRotatorDevice::close() {
  if (rot_ == nullptr) return;
  const auto hamlib = lockHamlib();
  rot_close(rot_);
  rot_cleanup(rot_);
  rot_ = nullptr;
}

LinkResult HamlibRotatorDevice::apply(const Command& target) {
  const auto hamlib = lockHamlib();
  errno = 0;
  const int code = rot_set_position(rot_, target.azimuthDeg, target.elevationDeg);
  return hamlibResult(code, errno);
}

LinkResult HamlibRotatorDevice::poll(Report& position) {
  const auto hamlib = lockHamlib();
  azimuth_t azimuthDeg = 0;
  elevation_t elevationDeg = 0;
  errno = 0;
  const int code = rot_get_position(rot_, &azimuthDeg, &elevationDeg);
  position = {azimuthDeg, elevationDeg};
  return hamlibResult(code, errno);
}

std::unique_ptr<RotatorLink> openRotatorLink(const HamlibAddress& address, std::string_view addressText,
                                             std::ostream& diag, LinkTiming timing) {
  return std::make_unique<RotatorLink>(linkLabel("rotator", addressText), HamlibRotatorDevice(address),
                                       timing, diag);
}

}  // namespace ky
