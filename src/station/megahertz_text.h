// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace ky {

// A frequency in MHz as the settings file writes it, to the hertz: the
// text of a 32-bit float (format/settings_number.h) when that holds the
// value to the hertz, as every value of seven significant digits or fewer
// does ("437.8", "-435.5"); else the value rounded to the hertz with the
// decimals that needs, up to six ("10489.755", "435.012345"). Values from 1e9 MHz up, which no radio
// reaches and 64 bits do not hold to the hertz, take the float's text.
std::string megahertzText(double frequencyMHz);

}  // namespace ky
