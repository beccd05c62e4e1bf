// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/port_output.h"

#include <cmath>

#include "platform/port.h"

namespace ky {

namespace {

// floor(value + 0.5) kept as a 16-bit integer; only its low byte is wired.
std::uint8_t lowByteOfRounded(double scaled) {
  const double rounded = std::floor(scaled + 0.5);
  if (!std::isfinite(rounded) || std::fabs(rounded) > 1e15) return 0;  // no defined 16-bit value
  const auto wide = static_cast<std::int64_t>(rounded);
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(wide) & 0xFF);
}

}  // namespace

std::uint8_t dopplerControlValue(DopplerCode code) {
  switch (code) {
    case DopplerCode::Up: return 12;
    case DopplerCode::Down: return 0;
    case DopplerCode::Discharge: return 4;
    default: return 8;
  }
}

std::uint8_t azimuthByte(float azimuthDeg) { return lowByteOfRounded(double(azimuthDeg) * 255 / 360); }

std::uint8_t elevationByte(float elevationDeg) {
  return lowByteOfRounded(double(elevationDeg) * 255 / 90);
}

std::array<RegisterWrite, 10> outputSequence(float azimuthCmdDeg, float elevationCmdDeg,
                                             DopplerCode code, std::uint16_t portBase) {
  const std::uint16_t data = portBase;
  const auto control = static_cast<std::uint16_t>(portBase + 2);
  return {{
      {control, dopplerControlValue(code)},
      {control, 8},
      {control, 10},
      {data, azimuthByte(azimuthCmdDeg)},
      {control, 11},
      {control, 10},
      {control, 8},
      {data, elevationByte(elevationCmdDeg)},
      {control, 9},
      {control, 8},
  }};
}

void outputToPort(const PortTarget& target, const RotatorState& rotator, DopplerCode code) {
  target.port.selectBase(target.baseAddress);
  const std::array<RegisterWrite, 10> writes =
      outputSequence(rotator.azimuthCommandDeg, rotator.elevationCommandDeg, code, target.baseAddress);
  for (const RegisterWrite& w : writes) {
    target.port.write(w.address, w.value);
    if (!target.port.isActive()) continue;
    // Only the pause after the last write may show a frame: one shown inside
    // the pulse would lengthen the step the correction circuit takes.
    if (&w == &writes.back())
      target.port.pause(kOutputPause);
    else
      target.port.holdPause(kOutputPause);
  }
}

}  // namespace ky
