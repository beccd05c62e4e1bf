// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ky {

// One element set as its two lines give it, every field read strictly as
// the number its columns hold, in 64 bits; the angles and the mean motion
// as written.
struct TwoLineElements {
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

struct TwoLineRead {
  TwoLineElements elements;
  // Empty when both lines were read; else one line saying what is wrong and
  // where ("line 2 checksum is 7, its columns add up to 3", "line 1 columns
  // 54-61 (drag term B*) do not read: \"  1027-3\"").
  std::string error;
  bool ok() const { return error.empty(); }
};

enum class ChecksumCheck { Verified, Skipped };

// Every field of the two lines, each from its fixed columns and each as the
// number those columns hold: blanks may stand around a number but not inside
// it (the epoch yyddd.dddddddd is one number, B* and the second derivative
// keep their sign, five digits, the exponent's sign and digit in place, the
// eccentricity's seven digits begin in column 27). Besides: both lines'
// form and, unless skipped, checksums; the same catalogue number on both;
// an epoch day within its year; the inclination within 0 to 180 degrees and
// the node, perigee and mean anomaly within 0 to 360. Columns after 69 are
// not read.
TwoLineRead readTwoLineElements(std::string_view line1, std::string_view line2,
                                ChecksumCheck checksums = ChecksumCheck::Verified);

}  // namespace ky
