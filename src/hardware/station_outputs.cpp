#include "hardware/station_outputs.h"

#include "hardware/hamlib_address.h"

namespace ky {
namespace {

constexpr char kNotAnAddress[] = "off: not an address";

std::string statusTextFor(const std::string& addressText, const LinkStatus* link) {
  if (link) return linkStatusText(*link);
  const std::optional<HamlibAddress> address = parseHamlibAddress(addressText);
  return address ? "" : kNotAnAddress;
}

// The address of a link to open, if the text names one.
std::optional<HamlibAddress> linkAddress(const std::string& text) {
  std::optional<HamlibAddress> address = parseHamlibAddress(text);
  if (!address || address->kind == HamlibAddress::Kind::ParallelPort) return std::nullopt;
  return address;
}

}  // namespace

StationOutputs::StationOutputs(Port& port, const StationSettings& settings, std::ostream& diag)
    : settings_(settings), diag_(diag), portRotator_(port, settings.lptAddress) {}

void StationOutputs::followAddresses() {
  if (settings_.rotatorAddress != rotatorAddress_) {
    rotatorLink_.reset();  // the old link ends before a new one starts
    rotatorAddress_ = settings_.rotatorAddress;
    if (const std::optional<HamlibAddress> address = linkAddress(rotatorAddress_))
      rotatorLink_ = std::make_unique<LinkRotatorOutput>(openRotatorLink(*address, rotatorAddress_, diag_),
                                                         portRotator_, settings_.rotatorEnabled);
  }
  if (settings_.radioAddress != radioAddress_) {
    radioLink_.reset();
    radioAddress_ = settings_.radioAddress;
    if (const std::optional<HamlibAddress> address = linkAddress(radioAddress_))
      radioLink_ = std::make_unique<LinkRadioOutput>(openRadioLink(*address, radioAddress_, diag_),
                                                     settings_.rotatorEnabled);
  }
}

RotatorOutput& StationOutputs::rotator() {
  if (rotatorLink_) return *rotatorLink_;
  return portRotator_;
}

DopplerOutput& StationOutputs::doppler() {
  if (radioLink_) return *radioLink_;
  return portDoppler_;
}

std::string StationOutputs::rotatorStatusText() const {
  if (!rotatorLink_) return statusTextFor(settings_.rotatorAddress, nullptr);
  const LinkStatus status = rotatorLink_->status();
  return statusTextFor(settings_.rotatorAddress, &status);
}

std::string StationOutputs::radioStatusText() const {
  if (!radioLink_) return statusTextFor(settings_.radioAddress, nullptr);
  const LinkStatus status = radioLink_->status();
  return statusTextFor(settings_.radioAddress, &status);
}

}  // namespace ky
