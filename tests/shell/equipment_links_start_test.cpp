// SPDX-License-Identifier: GPL-3.0-or-later
// The equipment as the whole program sets it up: the addresses read from
// the settings file at start, changed on F3, and the end at F7, against
// rotctld and rigctld with Hamlib's dummies, a peer that floods every
// connection and a name server that never answers, all on the loopback.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/headless.h"
#include "screens/equipment.h"
#include "shell/dispatcher.h"
#include "shell/main_cycle.h"
#include "station/settings_table.h"
#include "support/hamlib_daemon.h"
#include "support/loopback_peers.h"
#include "support/oulu_station.h"
#include "support/screen_text.h"
#include "support/until_keys_end.h"
#include "support/working_folder.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const KeyCode kF3 = extendedKey(scan::F3);
const KeyCode kF7 = extendedKey(scan::F7);
const KeyCode kEscKey{kEsc};

std::string settingsWith(const std::string& rotator, const std::string& radio) {
  return std::string(kDefaultSettingsLine) + ",\"" + rotator + "\",\"" + radio + "\",\"\"\r\n";
}


TEST(EquipmentLinksAtStart, BothAddressesInTheSettingsFileBringBothLinksUp) {
  HamlibDaemon rotctld("rotctld"), rigctld("rigctld");
  WorkingFolder folder;
  folder.put("ky_pz1.dat", settingsWith(rotctld.address(), rigctld.address()));
  fs::copy_file(fs::path(KY_TEST_DATA) / "shell" / "nasa.all", folder.path("nasa.all"));
  Headless h;
  Program program{h.platform()};
  bool both = false, asked = false;
  h.host.onPoll = [&] {
    if (asked || !showsMainScreen(h.screen)) return;
    asked = true;
    both = eventually([&] {
      return program.equipment.rotatorStatusText() == "connected" && program.equipment.radioStatusText() == "connected";
    });
    h.host.pushKey(kF7);
  };
  EXPECT_EQ(untilKeysEnd([&] { return runProgram(program); }), 0);
  EXPECT_TRUE(both) << program.equipment.rotatorStatusText() << " / " << program.equipment.radioStatusText();
  // Written back as they were read.
  EXPECT_NE(folder.contentOf("ky_pz1.dat").find(",\"" + rotctld.address() + "\",\"" + rigctld.address() + "\","),
            std::string::npos)
      << folder.contentOf("ky_pz1.dat");
}

// F3 with the rotator's address at a peer that floods every connection: the
// link never settles, and neither changing the address nor the end waits on it.
TEST(EquipmentLinksAtStart, ALinkThatNeverSettlesHoldsNeitherF3NorF7) {
  LoopbackServer flood(floodingPeer()), other(floodingPeer());
  WorkingFolder folder;
  Headless h;
  Program program{h.platform()};
  applyDefaultSettings(program.settings);  // a meter span the file keeps
  program.settings.rotatorAddress = flood.address();
  program.settings.radioAddress = other.address();
  configureEquipment(program);
  ASSERT_TRUE(eventually([&] { return flood.connections() > 0 && other.connections() > 0; }));
  std::this_thread::sleep_for(50ms);  // both links are reading the flood now

  // "-" gives the rotator back to the parallel port.
  for (const std::string& next : {other.address(), std::string("1 none"), std::string("-")}) {
    SCOPED_TRACE(next);
    h.host.pushKey("h");
    h.host.pushText(next + "\r");
    h.host.pushKey(kEscKey);
    EXPECT_LT(timed([&] { EXPECT_EQ(runEquipment(program.platform, program.settings, program.equipment), Screen::Main); }), 200ms);
    EXPECT_EQ(program.equipment.config().rotator.text, next == "-" ? "" : next);
  }
  EXPECT_LT(timed([&] { EXPECT_EQ(leaveProgram(program).failure, ""); }), 200ms);
}

// A name server that takes questions and never answers, the resolver
// pointed at it in a mount namespace of a child process of the test's own
// (the machine's resolv.conf is left alone). The child reports by its exit
// status: 0 all held, 1..9 the first check that failed.
int runWithSilentNameServer(const std::function<int()>& checks) {
  const char* serverAddress = "127.83.41.7";
  const int server = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(53);
  ::inet_pton(AF_INET, serverAddress, &a.sin_addr);
  if (::bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(server);
    return -1;
  }
  WorkingFolder folder;
  folder.put("resolv.conf", std::string("nameserver ") + serverAddress + "\noptions timeout:5 attempts:2\n");
  const pid_t child = ::fork();
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.path("resolv.conf").c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
      ::_exit(100);
    ::_exit(checks());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(server);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(EquipmentLinksAtStart, ANameThatIsNeverLookedUpHoldsNeitherF3NorF7) {
  const int result = runWithSilentNameServer([] {
    Headless h;
    Program program{h.platform()};
    applyDefaultSettings(program.settings);  // a meter span the file keeps
    program.settings.rotatorAddress = "shack-pi.example.net:4533";
    program.settings.radioAddress = "shack-pi.example.net:4532";
    configureEquipment(program);
    // The look-up is given the daemon's time limit, not the resolver's ten seconds.
    if (!eventually([&] { return program.equipment.rotatorStatusText() == "off: host name lookup timed out"; }, 4s))
      return 1;
    h.host.pushKey("h");
    h.host.pushText("other.example.net:4533\r");
    h.host.pushKey(kEscKey);
    if (timed([&] { runEquipment(program.platform, program.settings, program.equipment); }) >= 200ms) return 2;
    if (program.equipment.rotatorStatusText() != "connecting") return 3;
    if (timed([&] { leaveProgram(program); }) >= 200ms) return 4;
    return 0;
  });
  if (result == -1 || result == 100) GTEST_SKIP() << "no loopback name server or mount namespace here";
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace ky
