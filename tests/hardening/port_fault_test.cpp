// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel-port device failing while the program tracks: the output goes
// off, tracking goes on, and one line says why. The device is a plain file
// in a scratch folder behind a fake /proc; no real port is ever opened.
//
// To let such a file act as a port until it "vanishes", this test program
// answers the ppdev requests on that one file itself; every other ioctl goes
// to the C library.
#include <dlfcn.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <fstream>
#include <sstream>

#include "platform/key_codes.h"
#include "platform/ppdev_port.h"
#include "station_run.h"
#include "support/until_keys_end.h"
#include "state/program.h"

namespace {

struct FakeParport {
  std::string path;     // the plain file that stands for /dev/parport0
  bool vanished = false;
  int writes = 0;       // PPWDATA and PPWCONTROL answered
  int failedWrites = 0; // refused after the device vanished
};
FakeParport* fakeParport = nullptr;  // set only while a test runs

bool isFakeParport(int fd) {
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 && std::string(target, std::size_t(length)) == fakeParport->path;
}

}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (fakeParport && isFakeParport(fd)) {
    if (request == PPCLAIM || request == PPRELEASE) return 0;
    if (request == PPWDATA || request == PPWCONTROL) {
      if (fakeParport->vanished) {
        ++fakeParport->failedWrites;
        errno = ENODEV;
        return -1;
      }
      ++fakeParport->writes;
      return 0;
    }
    errno = ENOTTY;
    return -1;
  }
  using Ioctl = int (*)(int, unsigned long, ...);
  static const Ioctl library = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
  return library(fd, request, argument);
}

namespace ky {
namespace {

constexpr char kPortSettings[] =
    "36,-28,10,\"KYSAT-1\",\"nasa.all\",435,145,888,0,0,0,90,0,360,2,10,10,1\r\n";

class PortFault : public StationRun {
 protected:
  void SetUp() override {
    fs::create_directories(folder.path() / "proc" / "parport0");
    fs::create_directories(folder.path() / "dev");
    std::ofstream(folder.path() / "proc" / "parport0" / "base-addr") << "888\t1912\n";
    std::ofstream(folder.path() / "dev" / "parport0") << "";
    fake.path = (folder.path() / "dev" / "parport0").string();
    folder.put("ky_pz1.dat", kPortSettings);
    folder.put("nasa.all", kGoodElements);
  }
  void TearDown() override { fakeParport = nullptr; }

  std::vector<std::string> diagLines() const {
    std::vector<std::string> lines;
    std::istringstream in(diag.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // F5, `passes` passes of tracking with the clock a second on per pass, the
  // device failing from pass `failAt`, Esc, F7.
  int track(int passes, int failAt) {
    int pass = 0;
    onLook = [&, failAt] {
      if (pageShown() != "other") return;
      h.clock.advanceSeconds(1);
      if (++pass == failAt) {
        fake.vanished = true;
        writesBeforeFailure = fake.writes;
        timeAtFailure = h.screen.rowText(3);
      }
      timeAtEnd = h.screen.rowText(3);
    };
    h.host.pushKey(extendedKey(scan::F5));
    h.host.pushKeyAfterPolls(KeyCode(1, kEsc), passes);
    h.host.pushKeyAfterPolls(extendedKey(scan::F7), 0);
    const int status = untilKeysEnd([&] { return runProgram(tracker); }).value_or(-1);
    trackingPasses = pass;
    return status;
  }

  FakeParport fake;
  std::ostringstream diag;
  PpdevPort port{&h.host, (folder.path() / "proc").string(), (folder.path() / "dev").string(), diag};
  Program tracker{Platform{h.screen, h.host, h.clock, port}};
  int writesBeforeFailure = 0;
  int trackingPasses = 0;
  std::string timeAtFailure, timeAtEnd;
};

TEST_F(PortFault, DeviceThatFailsWhileTrackingTurnsTheOutputOffAndTrackingGoesOn) {
  fakeParport = &fake;
  EXPECT_EQ(track(60, 20), 0);
  EXPECT_GE(writesBeforeFailure, 10 * 18);  // ten writes a pass until then
  EXPECT_EQ(fake.writes, writesBeforeFailure);
  EXPECT_EQ(fake.failedWrites, 1);  // then nothing more, parking included
  EXPECT_GE(trackingPasses, 55);
  EXPECT_NE(timeAtEnd, timeAtFailure);  // the panels still follow the clock
  const std::vector<std::string> lines = diagLines();
  ASSERT_EQ(lines.size(), 1u) << diag.str();
  EXPECT_NE(lines[0].find("output is off"), std::string::npos) << lines[0];
  EXPECT_EQ(badScreen, "");
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), kPortSettings);
}

// A device file that is no port at all (the claim fails at the first write).
TEST_F(PortFault, DeviceThatIsNoPortLeavesTheOutputOffFromTheStart) {
  EXPECT_EQ(track(30, 0), 0);
  EXPECT_GE(trackingPasses, 25);
  EXPECT_EQ(fake.writes, 0);
  const std::vector<std::string> lines = diagLines();
  ASSERT_EQ(lines.size(), 1u) << diag.str();
  EXPECT_NE(lines[0].find("cannot claim"), std::string::npos) << lines[0];
  EXPECT_EQ(folder.contentOf("ky_pz1.dat"), kPortSettings);
}

}  // namespace
}  // namespace ky
