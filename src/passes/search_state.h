// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace ky {

// The state of one next-pass search, from its start to its last step.
struct SearchState {
  float offsetDays = 0;  // time of the current step after the search's start
  std::int16_t firstStep = 0;
  std::int16_t reportLineCount = 0;
  std::int16_t horizonSign = 0, prevHorizonSign = 0;
  float elevNow = 0, elevPrev = 0, elevPrev2 = 0;
  float azimuthNow = 0;   // this step's azimuth, which becomes azimuthPrev at the next step
  float azimuthPrev = 0;
  std::int16_t maxElReported = 0;
  std::int16_t trackComplete = 0;
  std::int16_t sawAbove = 0, sawBelow = 0;  // a step of this search above / below the horizon
};

}  // namespace ky
