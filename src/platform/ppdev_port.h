// SPDX-License-Identifier: GPL-3.0-or-later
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

  // The base the following writes are for; its device is the one whose
  // base address equals it exactly.
  void selectBase(std::uint16_t baseAddress) override { base_ = baseAddress; }
  // Writes to the selected base (data) or base + 2 (control); writes to any
  // other address are ignored. The first write for a base opens and claims
  // its device; when that cannot be done nothing is written for that base,
  // and one line on `diag` says why.
  void write(std::uint16_t address, std::uint8_t value) override;
  // Waits at least `duration` of real time, through the host when given.
  void pause(std::chrono::microseconds duration) override;
  // Waits at least `duration` of real time, never through the host.
  void holdPause(std::chrono::microseconds duration) override;
  // False once the base last written has no usable device.
  bool isActive() const override { return active_; }
  // The device path when the base has one that opens, else "off: " and why.
  // Opens the device only to see that it can; claims nothing.
  std::string stateText(std::uint16_t baseAddress) override;

 private:
  bool usable(std::uint16_t base);
  void turnOff(std::uint16_t base, const std::string& reason, const std::string& shortReason);
  void closeDevice();

  EventHost* host_;
  std::string procRoot_, devRoot_;
  std::ostream& diag_;
  std::uint16_t base_ = 0;
  int fd_ = -1;
  std::uint16_t openBase_ = 0;
  std::string openDevice_;
  std::map<std::uint16_t, std::string> offBases_;  // every base found unusable, with the short reason
  bool active_ = true;
};

// A real wait of at least `duration` on the monotonic clock.
void sleepAtLeast(std::chrono::microseconds duration);

}  // namespace ky
