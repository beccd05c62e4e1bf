#pragma once
#include <chrono>
#include <cstdint>

namespace ky {

// The parallel port as the program drives it: byte writes to an I/O address
// (the data register at the base, the control register at base + 2) and
// pauses between them. Nothing is ever read from the port.
class Port {
 public:
  virtual ~Port() = default;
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
};

}  // namespace ky
