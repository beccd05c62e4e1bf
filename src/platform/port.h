// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace ky {

// The parallel port as the program drives it: byte writes to an I/O address
// (the data register at the base, the control register at base + 2) and
// pauses between them. Nothing is ever read from the port.
class Port {
 public:
  virtual ~Port() = default;
  // The base address the writes that follow are meant for. A port that finds
  // its device by address takes it from here, so an address that is not a
  // port's base exactly reaches no port (not even a register of a port
  // nearby).
  virtual void selectBase(std::uint16_t baseAddress) { (void)baseAddress; }
  virtual void write(std::uint16_t address, std::uint8_t value) = 0;
  // A real timed wait of at least `duration` (a recording port records it).
  // A port whose pauses keep the window alive (frames shown, events handled)
  // may take longer than `duration` when a frame is due.
  virtual void pause(std::chrono::microseconds duration) = 0;
  // The same wait with nothing else done meanwhile: no frame shown and no
  // event handled, so the lines set by the last write stay set for just that
  // long (a Doppler pulse is one such pause). Ports whose pause() keeps a
  // window alive override it.
  virtual void holdPause(std::chrono::microseconds duration) { pause(duration); }
  // False when writes go nowhere (no device for the address, address 0, no
  // permission): callers then have nothing to time and pace themselves.
  virtual bool isActive() const { return true; }
  // For the operator, short: where writes for `baseAddress` go (a device
  // name), or "off: " and why; "" when there is nothing to tell. Writes
  // nothing to the port.
  virtual std::string stateText(std::uint16_t baseAddress) {
    (void)baseAddress;
    return "";
  }
};

}  // namespace ky
