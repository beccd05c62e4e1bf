// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/station_outputs.h"

#include "hardware/link_endings.h"

namespace ky {
namespace {

// Turns the addresses in the settings into the outputs that commands go to: a link where an
// address names one, otherwise the parallel port. configure() compares the new configuration with
// the one kept and replaces the links whose address changed. The output getters choose between
// link and port at each call, and the status getters read the same links. finish() ends the links,
// after which the getters give the port again.
constexpr char kNotAnAddress[] = "off: not an address";

// The address of a link to open, if the text names one.
std::optional<HamlibAddress> linkTarget(const LinkAddress& address) {
  // An unreadable address and the parallel port both give none, so configure() opens no link and
  // the port output stays in use.
  if (!address.parsed || address.parsed->kind == HamlibAddress::Kind::ParallelPort) return std::nullopt;
  return address.parsed;
}

std::string statusTextFor(const LinkAddress& address, const LinkStatus* link) {
  if (link) return linkStatusText(*link);
  return address.parsed ? "" : kNotAnAddress;
}

}  // namespace

LinkAddress linkAddressOf(const std::string& text) { return {text, parseHamlibAddress(text)}; }

EquipmentConfig equipmentConfigOf(const StationSettings& settings) {
  return {settings.rotatorEnabled, linkAddressOf(settings.rotatorAddress), linkAddressOf(settings.radioAddress),
          linkAddressOf(settings.transmitRadioAddress)};
}

void StationOutputs::configure(const EquipmentConfig& config) {
  // With no link held this branch runs at each call; for a port address there is then nothing to
  // reset and nothing to open.
  if (!rotatorLink_ || config.rotator != config_.rotator) {
    rotatorLink_.reset();  // it finishes in the background
    if (const std::optional<HamlibAddress> address = linkTarget(config.rotator))
      rotatorLink_ = std::make_unique<LinkRotatorOutput>(openRotatorLink(*address, config.rotator.text, diag_),
                                                         portRotator_, config.rotatorEnabled);
  }
  // Made even when no radio address is set, as the holder of both radio links; dopplerOutput()
  // therefore asks hasLinks() and not just whether it exists.
  if (!radioLink_) radioLink_ = std::make_unique<LinkRadioOutput>(config.rotatorEnabled);
  // finish() drops the links but leaves config_ as it was, so without configured_ a later call
  // with the same address would open nothing.
  if (!configured_ || config.radio != config_.radio) {
    radioLink_->setReceiveLink(nullptr);  // it finishes in the background
    if (const std::optional<HamlibAddress> address = linkTarget(config.radio))
      radioLink_->setReceiveLink(openRadioLink(*address, config.radio.text, diag_));
  }
  if (!configured_ || config.transmitRadio != config_.transmitRadio) {
    radioLink_->setTransmitLink(nullptr);
    if (const std::optional<HamlibAddress> address = linkTarget(config.transmitRadio))
      radioLink_->setTransmitLink(
          openRadioLink(*address, config.transmitRadio.text, diag_, radioTiming(), RadioRole::Transmitter));
  }
  configured_ = true;
  // A link that was kept learns of a changed equipment status only here, since its address alone
  // decides whether it is replaced.
  if (rotatorLink_) rotatorLink_->setEnabled(config.rotatorEnabled);
  if (radioLink_) radioLink_->setEnabled(config.rotatorEnabled);
  // Stored last because the comparisons above need the previous addresses.
  config_ = config;
}

EquipmentOutputs StationOutputs::outputs(std::uint16_t lptAddress) {
  // Set even while a rotator link is in use, since that link's output was given portRotator_ too.
  portRotator_.setAddress(lptAddress);
  return {rotatorOutput(), dopplerOutput()};
}

RotatorOutput& StationOutputs::rotatorOutput() {
  if (rotatorLink_) return *rotatorLink_;
  return portRotator_;
}

DopplerOutput& StationOutputs::dopplerOutput() {
  if (radioLink_ && radioLink_->hasLinks()) return *radioLink_;
  return portDoppler_;
}

std::string StationOutputs::rotatorStatusText() const {
  if (!rotatorLink_) return statusTextFor(config_.rotator, nullptr);
  const LinkStatus status = rotatorLink_->status();
  return statusTextFor(config_.rotator, &status);
}

std::string StationOutputs::radioStatusText() const {
  if (!radioLink_ || !radioLink_->hasReceiveLink()) return statusTextFor(config_.radio, nullptr);
  const LinkStatus status = radioLink_->status();
  return statusTextFor(config_.radio, &status);
}

std::string StationOutputs::transmitRadioStatusText() const {
  if (!radioLink_ || !radioLink_->hasTransmitLink()) return statusTextFor(config_.transmitRadio, nullptr);
  const LinkStatus status = radioLink_->transmitStatus();
  return statusTextFor(config_.transmitRadio, &status);
}

std::optional<RadioInfo> StationOutputs::radioInfo() const {
  if (!radioLink_) return std::nullopt;
  return radioLink_->radioInfo();
}

std::optional<RotatorRange> StationOutputs::rotatorRange() const {
  if (!rotatorLink_) return std::nullopt;
  return rotatorLink_->range();
}

void StationOutputs::finish(std::chrono::milliseconds limit) {
  // Taken once so that all the steps share it: with a limit of 2000 ms, delivery may last until
  // 1800 ms and the joining has the last 200 ms.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The last tenth of the time is for the links' threads to end (an
  // interrupted call returns at once) and be joined.
  const auto deliverBy = deadline - limit / 10;
  // Both links are told to stop before either is waited for, so they finish side by side within
  // the same time.
  if (rotatorLink_) rotatorLink_->stop();
  if (radioLink_) radioLink_->stop();
  if (rotatorLink_) rotatorLink_->waitFinished(deliverBy);
  if (radioLink_) radioLink_->waitFinished(deliverBy);
  // The links must be let go before the join below, which collects those finishing in the
  // background.
  rotatorLink_.reset();
  radioLink_.reset();
  configured_ = false;
  joinFinishingLinks(deadline);
}

}  // namespace ky
