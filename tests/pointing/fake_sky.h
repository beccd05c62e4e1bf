// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Passes drawn as straight chords across the polar plot (elevation 90 at the
// centre, 0 on the rim), as a low orbit's passes nearly are: the azimuth
// sweeps the shorter arc between AOS and LOS, slowly near the horizon and
// fast near the zenith.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "orbit/look_angles.h"
#include "pointing/sky_sample.h"

namespace ky {

// The point a fraction f of the way from AOS to LOS.
inline SkySample chordPoint(double aosAzimuthDeg, double losAzimuthDeg, double f) {
  const double toRad = std::numbers::pi / 180;
  const double east = std::sin(aosAzimuthDeg * toRad) * (1 - f) + std::sin(losAzimuthDeg * toRad) * f;
  const double north = std::cos(aosAzimuthDeg * toRad) * (1 - f) + std::cos(losAzimuthDeg * toRad) * f;
  double azimuth = std::atan2(east, north) / toRad;
  if (azimuth < 0) azimuth += 360;
  const double elevation = std::max(0.0, 90 * (1 - std::hypot(east, north)));
  return {{}, float(azimuth), float(elevation)};
}

// A pass of `count` samples 5 s apart.
inline PassSamples chordPass(double aosAzimuthDeg, double losAzimuthDeg, int count = 121) {
  PassSamples samples;
  for (int i = 0; i < count; ++i) {
    SkySample s = chordPoint(aosAzimuthDeg, losAzimuthDeg, double(i) / (count - 1));
    s.instant = {std::int64_t(i) * 5000};
    samples.push_back(s);
  }
  return samples;
}

// One such pass every periodMillis from firstAos on, passMillis long; between
// passes the satellite stays 10 degrees below the horizon, its azimuth
// turning a degree a minute. A sky with passMillis 0 never rises.
struct FakeSky {
  UtcInstant firstAos;
  std::int64_t periodMillis = 100 * 60'000;
  std::int64_t passMillis = 10 * 60'000;
  double aosAzimuthDeg = 0;
  double losAzimuthDeg = 0;

  LookAngles operator()(UtcInstant t) const {
    std::int64_t into = (t.unixMillis - firstAos.unixMillis) % periodMillis;
    if (into < 0) into += periodMillis;
    LookAngles a;
    if (into <= passMillis && passMillis > 0) {
      const SkySample s = chordPoint(aosAzimuthDeg, losAzimuthDeg, double(into) / double(passMillis));
      a.azimuthDeg = s.azimuthDeg;
      a.elevationDeg = s.elevationDeg;
    } else {
      a.azimuthDeg = float(std::fmod(double(t.unixMillis / 60'000), 360.0));
      a.elevationDeg = -10;
    }
    return a;
  }
};

}  // namespace ky
