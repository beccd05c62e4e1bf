// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/station_model.h"

namespace ky {

ControlPins controlPins(std::uint8_t controlValue) {
  // For example, 11 (binary 1011) pulls all four pins low: bits 0, 1 and 3 are set but inverted,
  // and bit 2 is clear.
  return ControlPins{(controlValue & 1) == 0, (controlValue & 2) == 0, (controlValue & 4) != 0,
                     (controlValue & 8) == 0};
}

void StationModel::writeControl(std::uint8_t value) {
  const ControlPins before = controlPins(controlRegister);
  const ControlPins after = controlPins(value);
  controlRegister = value;

  // The select level comes from the same write that ends the strobe, so going from 11 straight to
  // 8 loads converter B, not A.
  if (!before.pin1High && after.pin1High) {
    (after.pin14High ? converterB : converterA) = dataRegister;
  }

  upLine = after.pin16High;
  downLine = after.pin17High;
  upSeen_ = upSeen_ || upLine;
  downSeen_ = downSeen_ || downLine;
  // The seen flags outlast single writes, so 12, 0, 8 counts as one discharge although the lines
  // were never high together. Idle writes with no pulse under way count nothing.
  if (!upLine && !downLine && (upSeen_ || downSeen_)) {
    if (upSeen_ && downSeen_)
      ++discharges;
    else if (upSeen_)
      ++upPulses;
    else
      ++downPulses;
    upSeen_ = downSeen_ = false;
  }
}

void StationModel::apply(const std::vector<RecordingPort::Event>& events, std::uint16_t base) {
  for (const RecordingPort::Event& event : events) {
    if (event.kind != RecordingPort::Event::Write) continue;
    if (event.address == base)
      writeData(event.value);
    else if (event.address == std::uint16_t(base + 2))
      writeControl(event.value);
  }
}

}  // namespace ky
