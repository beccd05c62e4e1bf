// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "orbit/element_set.h"

namespace ky {

// One satellite of an element file: its name line (trailing blanks dropped),
// its elements, and the two element lines as read, for an engine that reads
// them itself. The sun has empty lines.
struct NamedElementSet {
  std::string name;
  ElementSet elements;
  std::string line1, line2;
};

}  // namespace ky
