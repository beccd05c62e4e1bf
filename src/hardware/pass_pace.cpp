// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/pass_pace.h"

#include <algorithm>
#include <cmath>

#include "calendar/next_second.h"
#include "radio/doppler.h"

namespace ky {
namespace {

// A sample further back tells nothing of the pace now (tracking left and
// entered again).
constexpr double kLongestSampleGapS = 5;

// Seconds until a value that moves at `rate` a second moves by `step`; none
// when it stands still.
std::optional<double> secondsToStep(double rate, double step) {
  if (!std::isfinite(rate) || rate <= 0) return std::nullopt;
  return step / rate;
}

// The azimuth's change the short way round.
double azimuthChangeDeg(double fromDeg, double toDeg) {
  const double change = std::fmod(toDeg - fromDeg + 540.0, 360.0) - 180.0;
  return std::isfinite(change) ? change : 0;
}

}  // namespace

std::chrono::milliseconds passWait(const std::optional<PaceSample>& before, const PaceSample& now,
                                   double dopplerStepHz, double rotatorStepDeg, int millisecond) {
  double waitS = millisToNextSecond(millisecond) / 1000.0;
  const double seconds = before ? double(now.at.unixMillis - before->at.unixMillis) / 1000.0 : 0;
  if (seconds > 0 && seconds <= kLongestSampleGapS) {
    // A dial moves by its frequency times the change of range rate over c.
    const double shiftRate = std::fabs(now.rangeRateKmS - before->rangeRateKmS) / seconds / kLightSpeedKmS;
    for (const std::optional<double> step :
         {secondsToStep(now.receiveHz * shiftRate, dopplerStepHz), secondsToStep(now.transmitHz * shiftRate, dopplerStepHz),
          secondsToStep(std::fabs(azimuthChangeDeg(before->azimuthDeg, now.azimuthDeg)) / seconds, rotatorStepDeg),
          secondsToStep(std::fabs(now.elevationDeg - before->elevationDeg) / seconds, rotatorStepDeg)})
      if (step) waitS = std::min(waitS, *step);
  } else {
    waitS = std::min(waitS, 2 * std::chrono::duration<double>(kFastestPassWait).count());
  }
  const auto wait = std::chrono::milliseconds(std::lround(waitS * 1000));
  return std::max(wait, kFastestPassWait);
}

}  // namespace ky
