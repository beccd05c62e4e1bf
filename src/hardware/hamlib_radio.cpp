#include "hardware/hamlib_radio.h"

#include <hamlib/rig.h>

#include <cerrno>

#include "hardware/daemon_reach.h"
#include "hardware/hamlib_call.h"

namespace ky {
namespace {

void setConf(RIG* rig, const char* name, const std::string& value) {
  rig_set_conf(rig, rig_token_lookup(rig, name), value.c_str());
}

}  // namespace

HamlibRadioDevice::HamlibRadioDevice(HamlibRadioDevice&& other) noexcept
    : address_(std::move(other.address_)), rig_(other.rig_), set_(other.set_),
      splitOn_(other.splitOn_), readings_(other.readings_) {
  other.rig_ = nullptr;
}

HamlibRadioDevice::~HamlibRadioDevice() { close(); }

LinkResult HamlibRadioDevice::open() {
  close();
  const bool daemon = address_.kind == HamlibAddress::Kind::Daemon;
  if (daemon) {
    if (LinkResult reached = reachDaemon(address_); !reached.isOk()) return reached;
  }
  const auto hamlib = lockHamlib();
  quietHamlib();
  rig_ = rig_init(daemon ? RIG_MODEL_NETRIGCTL : rig_model_t(address_.model));
  if (rig_ == nullptr) return {LinkResult::Kind::Lost, "no such Hamlib model"};
  for (const auto& [name, value] : hamlibSettings(address_, "rig_pathname")) setConf(rig_, name.c_str(), value);
  errno = 0;
  const int code = rig_open(rig_);
  const int savedErrno = errno;
  if (code != RIG_OK) {
    rig_cleanup(rig_);
    rig_ = nullptr;
  }
  return hamlibResult(code, savedErrno);
}

void HamlibRadioDevice::close() {
  set_ = {};
  splitOn_ = false;
  if (rig_ == nullptr) return;
  const auto hamlib = lockHamlib();
  rig_close(rig_);
  rig_cleanup(rig_);
  rig_ = nullptr;
}

LinkResult HamlibRadioDevice::apply(const Command& tuning) {
  const auto hamlib = lockHamlib();
  if (tuning.receiveHz > 0 && tuning.receiveHz != set_.receiveHz) {
    errno = 0;
    const LinkResult result = hamlibResult(rig_set_freq(rig_, RIG_VFO_CURR, tuning.receiveHz), errno);
    if (!result.isOk()) return result;
    set_.receiveHz = tuning.receiveHz;
  }
  if (tuning.transmitHz > 0 && tuning.transmitHz != set_.transmitHz) {
    if (!splitOn_) {
      errno = 0;
      const LinkResult result =
          hamlibResult(rig_set_split_vfo(rig_, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_TX), errno);
      if (!result.isOk()) return result;
      splitOn_ = true;
    }
    // Named as the transmit VFO: with the current one, Hamlib's split
    // handling of some models (its dummy among them) tunes the receive VFO.
    errno = 0;
    const LinkResult result = hamlibResult(rig_set_split_freq(rig_, RIG_VFO_TX, tuning.transmitHz), errno);
    if (!result.isOk()) return result;
    set_.transmitHz = tuning.transmitHz;
  }
  return LinkResult::ok();
}

LinkResult HamlibRadioDevice::poll(Report& dial) {
  const auto hamlib = lockHamlib();
  freq_t dialHz = 0;
  errno = 0;
  const int code = rig_get_freq(rig_, RIG_VFO_CURR, &dialHz);
  dial.dialHz = dialHz;
  dial.setReceiveHz = set_.receiveHz;
  dial.readNumber = ++readings_;
  return hamlibResult(code, errno);
}

std::unique_ptr<RadioLink> openRadioLink(const HamlibAddress& address, std::string_view addressText,
                                         std::ostream& diag, LinkTiming timing) {
  return std::make_unique<RadioLink>(linkLabel("radio", addressText), HamlibRadioDevice(address), timing,
                                     diag);
}

}  // namespace ky
