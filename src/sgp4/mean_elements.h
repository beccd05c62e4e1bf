// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "elements/two_line_elements.h"

namespace ky::sgp4 {

// The engine's input: one element set as its two lines give it, every number
// in 64 bits; initialise() turns the angles and the mean motion into the
// engine's units.
using MeanElements = TwoLineElements;

}  // namespace ky::sgp4
