// SPDX-License-Identifier: GPL-3.0-or-later
// The exit step with the rotator on a link: rotctld with Hamlib's dummy on a
// free loopback port.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless.h"
#include "shell/main_cycle.h"
#include "state/program.h"
#include "station/settings_table.h"
#include "support/hamlib_daemon.h"
#include "support/working_folder.h"

namespace ky {
namespace {

bool rotatorAt(const HamlibDaemon& rotctld, double azimuthDeg, double elevationDeg) {
  const std::vector<double> p = rotctld.clientNumbers("p");
  return p.size() == 2 && std::fabs(p[0] - azimuthDeg) < 0.5 && std::fabs(p[1] - elevationDeg) < 0.5;
}

TEST(LeaveProgramLinks, F7ParksTheRotatorOnItsLinkOnlyWhenEnabled) {
  for (const std::int16_t enabled : std::initializer_list<std::int16_t>{1, 0}) {
    SCOPED_TRACE(enabled);
    HamlibDaemon rotctld("rotctld");
    WorkingFolder folder;
    {
      Headless h;
      Program program{h.platform()};
      applyDefaultSettings(program.settings);  // a meter span the file keeps
      program.settings.rotatorEnabled = enabled;
      program.settings.restAzimuthDeg = 12;
      program.settings.restElevationDeg = 6;
      program.settings.rotatorAddress = rotctld.address();
      configureEquipment(program);
      ASSERT_TRUE(eventually([&] { return program.equipment.rotatorStatusText() == "connected"; }));
      EXPECT_EQ(leaveProgram(program).failure, "");
    }  // the program ends here; the resting position goes out before the link closes
    if (enabled == 1) {
      EXPECT_TRUE(eventually([&] { return rotatorAt(rotctld, 12, 6); }));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      EXPECT_TRUE(rotatorAt(rotctld, 0, 0));
    }
  }
}

}  // namespace
}  // namespace ky
