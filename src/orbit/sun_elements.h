// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "orbit/element_set.h"

namespace ky {

// The mean sun as a satellite: a circular orbit in the ecliptic, one turn per
// tropical year. Catalogue number, element set number and packed epoch are 0.
ElementSet sunElementSet();

// Puts the sun's elements in place, keeping catalogNumber, elementSetNumber
// and epochPacked as they were.
void applySunElementSet(ElementSet& elements);

}  // namespace ky
