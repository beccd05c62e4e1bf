// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace ky {

// The selected satellite's elements as read from its two element lines.
struct ElementSet {
  std::string name;  // of its name line, as the screens show it; empty when it has none
  float catalogNumber = 0;
  double epochPacked = 0;  // yyddd.dddddddd, kept in 64 bits for display only
  float epochYear = 0;
  float epochDay = 0;
  float decayRevPerDay2 = 0;
  float elementSetNumber = 0;
  float inclinationDeg = 0;
  float raanDeg = 0;
  float eccentricity = 0;
  float argPerigeeDeg = 0;
  float meanAnomalyDeg = 0;
  float meanMotionRevPerDay = 0;
  float epochOrbit = 0;
};

}  // namespace ky
