#pragma once
#include <cstdint>

namespace ky {

// The next-pass search's state, alive for the whole run.
struct SearchState {
  float offsetDays = 0;  // time of the current step after clockNow; 0 outside a search
  std::int16_t firstStep = 0;
  std::int16_t reportLineCount = 0;
  std::int16_t horizonSign = 0, prevHorizonSign = 0;
  float elevNow = 0, elevPrev = 0, elevPrev2 = 0;
  float azimuthNow = 0;   // this step's azimuth, which becomes azimuthPrev at the next step
  float azimuthPrev = 0;
  std::int16_t maxElReported = 0;
  std::int16_t trackComplete = 0;
};

}  // namespace ky
