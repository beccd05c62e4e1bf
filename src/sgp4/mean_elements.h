// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace ky::sgp4 {

// One element set as its two lines give it, every number in 64 bits. The
// angles and the mean motion are as written; initialise() turns them into the
// engine's units.
struct MeanElements {
  std::int32_t catalogueNumber = 0;  // 1..339999: above 99999 the five-character form A0000..Z9999
  char classification = 'U';
  std::string internationalDesignator;  // columns 10-17 without their blanks

  // The epoch: the year by the two-digit rule (57-99 are 1957-1999, 00-56 are
  // 2000-2056), the day of that year (1.0 is 00:00 UTC on 1 January), and the
  // same instant as whole days since 1970-01-01 plus the fraction of that day.
  int epochYear = 0;
  double epochDayOfYear = 0;
  std::int64_t epochUnixDay = 0;
  double epochDayFraction = 0;

  double meanMotionDotOver2RevPerDay2 = 0;   // first derivative of the mean motion, halved
  double meanMotionDdotOver6RevPerDay3 = 0;  // second derivative, divided by six
  double bstarPerEarthRadius = 0;            // B*, the drag term
  int ephemerisType = 0;
  int elementSetNumber = 0;

  double inclinationDeg = 0;
  double raanDeg = 0;  // right ascension of the ascending node
  double eccentricity = 0;
  double argPerigeeDeg = 0;
  double meanAnomalyDeg = 0;
  double meanMotionRevPerDay = 0;
  std::int64_t revolutionNumber = 0;  // at the epoch
};

}  // namespace ky::sgp4
