// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <chrono>
#include <cstdint>

#include "hardware/hardware_state.h"

namespace ky {

class Port;

// The port the converters and the pulse lines are wired to.
struct PortTarget {
  Port& port;
  std::uint16_t baseAddress = 0;
};

// The pause after every register write.
inline constexpr std::chrono::microseconds kOutputPause{1000};

// One register write of the output sequence.
struct RegisterWrite {
  std::uint16_t address = 0;
  std::uint8_t value = 0;
};

// The control register value of the first write: the Doppler pulse lines
// (12 up, 0 down, 4 both for a discharge, 8 idle for Hold and anything else).
std::uint8_t dopplerControlValue(DopplerCode code);

// Converter bytes: 255 steps for 360 degrees of azimuth and for 90 degrees of
// elevation, rounded to the nearest step as a 16-bit integer of which only the
// low eight bits reach the port (256 arrives as 0).
std::uint8_t azimuthByte(float azimuthDeg);
std::uint8_t elevationByte(float elevationDeg);

// The ten writes of one output: the Doppler pulse, the azimuth byte into the
// converter selected by control bit 1, the elevation byte into the other one,
// and the port left idle (control 8).
std::array<RegisterWrite, 10> outputSequence(float azimuthCmdDeg, float elevationCmdDeg,
                                             DopplerCode code, std::uint16_t portBase);

// Sends the commanded angles and `code` to the port, pausing after every
// write. The pauses inside the sequence are held (nothing else runs in them);
// only the one after the last write keeps the window alive. When the port
// writes nothing (no device) there is nothing to time and the pauses are left
// out.
void outputToPort(const PortTarget& target, const RotatorState& rotator, DopplerCode code);

}  // namespace ky
