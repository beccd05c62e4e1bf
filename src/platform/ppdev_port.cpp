// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ppdev_port.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/error_text.h"

namespace ky {

namespace {

// Drives a parallel port through ppdev, opening a device only when a write needs it. A write
// checks its address against the selected base, gets a claimed descriptor for that base and sends
// one byte by ioctl; a failure on the way puts the base on a list of unusable ones, which is not
// cleared while the object lives. At most one device is held between calls. Pauses go through the
// host when there is one, while held pauses sleep until a deadline on the monotonic clock.
constexpr std::uint16_t kControlOffset = 2;

// "parport0" of "/dev/parport0": short enough for the F3 page.
std::string nameOf(const std::string& device) { return device.substr(device.rfind('/') + 1); }

}  // namespace

std::string parportDeviceFor(std::uint16_t baseAddress, const std::string& procRoot,
                             const std::string& devRoot) {
  namespace fs = std::filesystem;
  std::error_code error;
  // With the error code, a missing procRoot gives an empty loop and so an empty result, not an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(procRoot, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("parport", 0) != 0) continue;
    std::ifstream file(entry.path() / "base-addr");
    long base = -1;
    // Only the first number in the file counts, read as decimal: base 888 matches a file that
    // begins "888 1912".
    if (file >> base && base == long(baseAddress)) return std::string(devRoot).append("/").append(name);
  }
  return "";
}

// Timer slack belongs to the calling thread, so construct the port on the thread that will run its
// pauses.
PpdevPort::PpdevPort(EventHost* host, std::string procRoot, std::string devRoot, std::ostream& diag)
    : host_(host), procRoot_(std::move(procRoot)), devRoot_(std::move(devRoot)), diag_(diag) {
  // A Doppler pulse lasts one pause: the thread that drives the port wakes
  // as close to its deadline as the kernel can, not up to the default 50 us
  // late that lets it batch wake-ups.
  prctl(PR_SET_TIMERSLACK, 1UL);
}

PpdevPort::~PpdevPort() { closeDevice(); }

void PpdevPort::closeDevice() {
  if (fd_ < 0) return;
  ioctl(fd_, PPRELEASE);
  close(fd_);
  fd_ = -1;
  openDevice_.clear();
}

void PpdevPort::turnOff(std::uint16_t base, const std::string& reason, const std::string& shortReason) {
  offBases_[base] = shortReason;
  diag_ << "ky_pz: parallel port output is off: " << reason << "\n" << std::flush;
}

bool PpdevPort::usable(std::uint16_t base) {
  if (fd_ >= 0 && base == openBase_) return true;
  if (offBases_.count(base) != 0) return false;

  if (base == 0) {
    turnOff(base, "the port address is 0 (set it on the F3 page)", "address 0");
    return false;
  }
  const std::string device = parportDeviceFor(base, procRoot_, devRoot_);
  if (device.empty()) {
    turnOff(base, "no parallel port device has the base address " + std::to_string(base),
            "no port at " + std::to_string(base));
    return false;
  }
  const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    const std::string why = plainErrorText(errno);
    turnOff(base, "cannot open " + device + ": " + why, nameOf(device) + ", " + why);
    return false;
  }
  if (ioctl(fd, PPCLAIM) != 0) {
    // Saved before close, which may change errno.
    const std::string why = plainErrorText(errno);
    close(fd);
    turnOff(base, "cannot claim " + device + ": " + why, nameOf(device) + ", cannot claim: " + why);
    return false;
  }
  // The old device is given up only once the new one is claimed. If the new base fails, the old
  // one stays open, and a later write to its base needs no new open.
  if (fd_ >= 0) closeDevice();  // one device at a time: the one of the base now in use
  fd_ = fd;
  openBase_ = base;
  openDevice_ = device;
  return true;
}

void PpdevPort::write(std::uint16_t address, std::uint8_t value) {
  const std::uint16_t base = base_;
  const auto control = static_cast<std::uint16_t>(base + kControlOffset);
  if (address != base && address != control) return;
  active_ = usable(base);
  if (!active_) return;
  unsigned char byte = value;
  if (ioctl(fd_, address == base ? PPWDATA : PPWCONTROL, &byte) != 0) {
    const std::string why = plainErrorText(errno);
    // Copied because closeDevice clears openDevice_ and the message below still needs the name.
    const std::string device = openDevice_;
    closeDevice();
    turnOff(base, "writing to the port failed: " + why, nameOf(device) + ", write failed: " + why);
    active_ = false;
  }
}

std::string PpdevPort::stateText(std::uint16_t base) {
  if (fd_ >= 0 && base == openBase_) return openDevice_;
  const auto off = offBases_.find(base);
  if (off != offBases_.end()) return "off: " + off->second;
  if (base == 0) return "off: address 0";
  std::string device = parportDeviceFor(base, procRoot_, devRoot_);
  if (device.empty()) return "off: no port at " + std::to_string(base);
  // ppdev touches the port only at the claim: opening is only a look.
  const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  // A failure here is not put on the unusable list, so a later write still tries the device.
  if (fd < 0) return "off: " + nameOf(device) + ", " + plainErrorText(errno);
  close(fd);
  return device;
}

void sleepAtLeast(std::chrono::microseconds duration) {
  if (duration.count() <= 0) return;
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  // The sum can pass one second, which tv_nsec must not hold: 999,999,000 ns plus 5 us is
  // 1,000,004,000, so one second is carried and 4,000 ns remain.
  const long long totalNs = deadline.tv_nsec + duration.count() * 1000LL;
  deadline.tv_sec += time_t(totalNs / 1'000'000'000LL);
  deadline.tv_nsec = long(totalNs % 1'000'000'000LL);
  // The deadline is absolute, so a sleep cut short by a signal resumes without growing longer.
  // clock_nanosleep returns the error number itself and does not set errno.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

void PpdevPort::holdPause(std::chrono::microseconds duration) { sleepAtLeast(duration); }

void PpdevPort::pause(std::chrono::microseconds duration) {
  if (host_)
    host_->idle(duration);
  else
    sleepAtLeast(duration);
}

}  // namespace ky
