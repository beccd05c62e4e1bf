// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the station hardware behind the parallel port does with the writes
// the program makes: two 8-bit converters and the two Doppler pulse lines.
#include <cstdint>
#include <vector>

#include "platform/headless.h"

namespace ky {

// Pin levels at the connector for a control register value: a standard PC
// port inverts control bits 0, 1 and 3 and passes bit 2 unchanged.
struct ControlPins {
  bool pin1High;   // C0, /WR of the converters: low = strobe active
  bool pin14High;  // C1, converter select: low = converter A (azimuth)
  bool pin16High;  // C2, Doppler up line, active high
  bool pin17High;  // C3, Doppler down line, active high
};
ControlPins controlPins(std::uint8_t controlValue);

struct StationModel {
  // A converter takes the byte on the data lines when /WR goes low and high
  // again; the select line at that rising edge chooses which one.
  std::uint8_t converterA = 0;  // azimuth
  std::uint8_t converterB = 0;  // elevation
  // Pulses are counted when they end (both lines back low). A pulse during
  // which both lines went high is a discharge, not an up or a down pulse.
  int upPulses = 0;
  int downPulses = 0;
  int discharges = 0;
  bool upLine = false;  // current levels
  bool downLine = false;

  // Register contents; the port starts idle (control 8: no strobe, both
  // lines low).
  std::uint8_t dataRegister = 0;
  std::uint8_t controlRegister = 8;

  // Replays the writes to `base` (data) and `base` + 2 (control); other
  // addresses and pauses change nothing. Can be called again to continue.
  void apply(const std::vector<RecordingPort::Event>& events, std::uint16_t base);
  void writeData(std::uint8_t value) { dataRegister = value; }
  void writeControl(std::uint8_t value);

 private:
  bool upSeen_ = false;  // lines seen high during the pulse now under way
  bool downSeen_ = false;
};

}  // namespace ky
