#pragma once
// The parallel port through the Linux ppdev driver (/dev/parportN). The
// program's addresses are only used to find the device: a base address
// selects the parportN whose base address the kernel reports, the data
// register is written with PPWDATA and the control register with
// PPWCONTROL. No raw I/O is ever done.
#include <cstdint>
#include <iostream>
#include <map>
#include <string>

#include "platform/event_host.h"
#include "platform/port.h"

namespace ky {

// The device for a port at `baseAddress`: devRoot + "/parportN" for the
// parportN under procRoot whose base-addr file starts with that number;
// "" when there is none. Reads only the files under procRoot.
std::string parportDeviceFor(std::uint16_t baseAddress, const std::string& procRoot,
                             const std::string& devRoot);

class PpdevPort : public Port {
 public:
  // `host`, when given, does the pauses (so the window stays alive);
  // `diag` gets the one line that says why the output is off.
  explicit PpdevPort(EventHost* host = nullptr, std::string procRoot = "/proc/sys/dev/parport",
                     std::string devRoot = "/dev", std::ostream& diag = std::cerr);
  ~PpdevPort() override;
  PpdevPort(const PpdevPort&) = delete;
  PpdevPort& operator=(const PpdevPort&) = delete;

  // Writes to base (data) or base + 2 (control) of a port whose base is the
  // address rounded down to a multiple of 4; other offsets are ignored. The
  // first write for a base opens and claims its device; when that cannot be
  // done nothing is written for that base, and one line on `diag` says why.
  void write(std::uint16_t address, std::uint8_t value) override;
  // Waits at least `duration` of real time, through the host when given.
  void pause(std::chrono::microseconds duration) override;
  // Waits at least `duration` of real time, never through the host.
  void holdPause(std::chrono::microseconds duration) override;
  // False once the base last written has no usable device.
  bool isActive() const override { return active_; }

 private:
  enum class State { Open, Off };
  State stateFor(std::uint16_t base);
  void turnOff(std::uint16_t base, const std::string& reason);
  void closeDevice();

  EventHost* host_;
  std::string procRoot_, devRoot_;
  std::ostream& diag_;
  int fd_ = -1;
  std::uint16_t openBase_ = 0;
  std::map<std::uint16_t, State> bases_;  // every base tried, and what became of it
  bool active_ = true;
};

// A real wait of at least `duration` on the monotonic clock.
void sleepAtLeast(std::chrono::microseconds duration);

}  // namespace ky
