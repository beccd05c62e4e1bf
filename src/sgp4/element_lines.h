// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The element lines as the engine reads them: every field, strictly, from
// the one reader of the two-line format (elements/two_line_elements.h).
#include <string_view>

#include "elements/two_line_elements.h"
#include "elements/two_line_format.h"
#include "sgp4/mean_elements.h"

namespace ky::sgp4 {

using ElementLinesResult = TwoLineRead;

// Both lines read in full, checksums included.
inline ElementLinesResult readElementLines(std::string_view line1, std::string_view line2) {
  return readTwoLineElements(line1, line2, ChecksumCheck::Verified);
}

}  // namespace ky::sgp4
