// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_rotator.h"

#include <hamlib/rotator.h>

#include <cerrno>

#include "hardware/hamlib_call.h"

namespace ky {

// Drives a rotator through its Hamlib handle: open() connects and keeps the range found in
// Hamlib's state, apply() sends target angles unchecked, and poll() reads the position and tests
// it against that range. The range is refreshed by each successful open(), so polling relies on
// one having come first.
LinkResult HamlibRotatorDevice::open() {
  if (LinkResult opened = handle_.open(); !opened.isOk()) return opened;
  const auto hamlib = lockHamlib();
  const ROT* rot = handle_.get();
  range_ = RotatorRange{rot->state.min_az, rot->state.max_az, rot->state.min_el, rot->state.max_el};
  return LinkResult::ok();
}

LinkResult HamlibRotatorDevice::apply(const Command& target, std::optional<Report>&) {
  const auto hamlib = lockHamlib();
  errno = 0;
  const int code = rot_set_position(handle_.get(), target.azimuthDeg, target.elevationDeg);
  return hamlibResult(code, errno);
}

LinkResult HamlibRotatorDevice::poll(Report& position) {
  const auto hamlib = lockHamlib();
  azimuth_t azimuthDeg = 0;
  elevation_t elevationDeg = 0;
  errno = 0;
  const int code = rot_get_position(handle_.get(), &azimuthDeg, &elevationDeg);
  LinkResult read = hamlibReading(code, errno);
  if (!read.isOk() || read.readingIgnored) return read;
  position = {azimuthDeg, elevationDeg};
  // The result stays Ok and only the mark tells that the position is unusable: with azimuth limits
  // of 0 to 360, a reading of 400 is stored but marked.
  if (!isInside(range_, position)) read.readingIgnored = true;
  return read;
}

std::unique_ptr<RotatorLink> openRotatorLink(const HamlibAddress& address, std::string_view addressText,
                                             std::ostream& diag, LinkTiming timing) {
  return std::make_unique<RotatorLink>(linkLabel("rotator", addressText), HamlibRotatorDevice(address),
                                       timing, diag);
}

}  // namespace ky
