// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Only for the verification tests: the published verification file holds three
// element sets whose checksums are wrong on purpose. The program itself always
// reads element lines through readElementLines.
#include <string_view>

#include "sgp4/element_lines.h"

namespace ky::sgp4 {

// readElementLines, everything checked but the two checksums.
inline ElementLinesResult readElementLinesPastChecksums(std::string_view line1, std::string_view line2) {
  return readTwoLineElements(line1, line2, ChecksumCheck::Skipped);
}

}  // namespace ky::sgp4
