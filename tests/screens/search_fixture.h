// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless program with the low-orbit fixture loaded, for the search tests.
#include <gtest/gtest.h>

#include <string>

#include "orbit/time_base.h"
#include "platform/headless.h"
#include "text/main_panels.h"
#include "state/program.h"
#include "support/search_station.h"

namespace ky {

struct SearchScreen : ::testing::Test {
  Headless headless;
  Program program{headless.platform()};

  void load(const std::string& elementFile = "leo.tle", const std::string& name = "KYSAT-LEO") {
    program.settings = searchStation(elementFile, name);
    program.satellite = loadSatellite(program.settings);
    ASSERT_TRUE(program.satellite.has_value());
    drawPanels(headless.screen);
    drawMainKeys(headless.screen);
  }
  // A set of a file of the test data (its path below it), computed with SGP4.
  void loadWithSgp4(const std::string& dataFile, const std::string& name) {
    program.settings = searchStation("leo.tle", name);
    program.settings.elementFileName = std::string(KY_TEST_DATA) + dataFile;
    program.settings.orbitModel = "SGP4";
    program.satellite = loadSatellite(program.settings);
    ASSERT_TRUE(program.satellite.has_value());
    drawPanels(headless.screen);
  }
  void startAt(ClockReading reading) { program.clockNow = dayNumberOf(reading); }
  // Answers the final key wait with `key` once the search has finished.
  void answerFinishWith(KeyCode key) {
    headless.host.onPoll = [this, key, answered = false]() mutable {
      if (!answered && headless.screen.rowText(29).find("Predict calculations made") != std::string::npos) {
        headless.host.pushKey(key);
        answered = true;
      }
    };
  }
  std::string row(int r) const { return headless.screen.rowText(r); }
  // Columns 22..57 of a report row.
  std::string reportRow(int r) const { return row(r).substr(21, 36); }
};

}  // namespace ky
