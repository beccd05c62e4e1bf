// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace ky {

// A frequency in hertz as MHz with `decimals` digits after the point (0 to
// 6): 435610000 with 6 is "435.610000", with 4 "435.6100". Rounded to the
// last digit shown, halves away from zero, in whole numbers so that no
// binary fraction shows; a minus sign before a negative one.
std::string megahertzText(double hz, int decimals);

// A frequency offset in hertz as kHz with three decimals and its sign:
// "+30.000", "-1.250", "+0.000".
std::string signedKilohertzText(double hz);

}  // namespace ky
