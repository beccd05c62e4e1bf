#include "platform/ppdev_port.h"

#include <fcntl.h>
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

constexpr std::uint16_t kDataOffset = 0;
constexpr std::uint16_t kControlOffset = 2;

}  // namespace

std::string parportDeviceFor(std::uint16_t baseAddress, const std::string& procRoot,
                             const std::string& devRoot) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(procRoot, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("parport", 0) != 0) continue;
    std::ifstream file(entry.path() / "base-addr");
    long base = -1;
    if (file >> base && base == long(baseAddress)) return devRoot + "/" + name;
  }
  return "";
}

PpdevPort::PpdevPort(EventHost* host, std::string procRoot, std::string devRoot, std::ostream& diag)
    : host_(host), procRoot_(std::move(procRoot)), devRoot_(std::move(devRoot)), diag_(diag) {}

PpdevPort::~PpdevPort() { closeDevice(); }

void PpdevPort::closeDevice() {
  if (fd_ < 0) return;
  ioctl(fd_, PPRELEASE);
  close(fd_);
  fd_ = -1;
}

void PpdevPort::turnOff(std::uint16_t base, const std::string& reason) {
  bases_[base] = State::Off;
  diag_ << "ky_pz: parallel port output is off: " << reason << "\n" << std::flush;
}

PpdevPort::State PpdevPort::stateFor(std::uint16_t base) {
  if (fd_ >= 0 && base == openBase_) return State::Open;
  const auto known = bases_.find(base);
  if (known != bases_.end()) return known->second;

  if (base == 0) {
    turnOff(base, "the port address is 0 (set it on the F3 page)");
    return State::Off;
  }
  const std::string device = parportDeviceFor(base, procRoot_, devRoot_);
  if (device.empty()) {
    turnOff(base, "no parallel port device has the base address " + std::to_string(base));
    return State::Off;
  }
  const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    turnOff(base, "cannot open " + device + ": " + plainErrorText(errno));
    return State::Off;
  }
  if (ioctl(fd, PPCLAIM) != 0) {
    const int error = errno;
    close(fd);
    turnOff(base, "cannot claim " + device + ": " + plainErrorText(error));
    return State::Off;
  }
  if (fd_ >= 0) {  // one device at a time: the one of the base now in use
    closeDevice();
    bases_.erase(openBase_);
  }
  fd_ = fd;
  openBase_ = base;
  bases_[base] = State::Open;
  return State::Open;
}

void PpdevPort::write(std::uint16_t address, std::uint8_t value) {
  const auto offset = std::uint16_t(address & 3u);
  if (offset != kDataOffset && offset != kControlOffset) return;
  const auto base = std::uint16_t(address & ~3u);
  active_ = stateFor(base) == State::Open;
  if (!active_) return;
  unsigned char byte = value;
  if (ioctl(fd_, offset == kDataOffset ? PPWDATA : PPWCONTROL, &byte) != 0) {
    const int error = errno;
    closeDevice();
    turnOff(base, "writing to the port failed: " + plainErrorText(error));
    active_ = false;
  }
}

void sleepAtLeast(std::chrono::microseconds duration) {
  if (duration.count() <= 0) return;
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  const long long totalNs = deadline.tv_nsec + duration.count() * 1000LL;
  deadline.tv_sec += time_t(totalNs / 1'000'000'000LL);
  deadline.tv_nsec = long(totalNs % 1'000'000'000LL);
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
