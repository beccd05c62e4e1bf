// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/fp_check.h"

#include <cfenv>
#include <cmath>
#include <string>

#include "orbit/orbit_failure.h"

namespace ky {

namespace {
constexpr int kFailureFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
}

// Clearing costs several times as much as testing (it rewrites the x87
// environment), and the flags are nearly always clear already.
void clearFloatingPointFlags() {
  if (std::fetestexcept(kFailureFlags) != 0) std::feclearexcept(kFailureFlags);
}

void checkFloatingPoint(std::string_view stage, std::initializer_list<float> results) {
  const int raised = std::fetestexcept(kFailureFlags);
  bool finite = true;
  for (float value : results) finite = finite && std::isfinite(value);
  if (raised == 0 && finite) return;
  std::string reason;
  if (raised & FE_DIVBYZERO) reason = "division by zero";
  else if (raised & FE_OVERFLOW) reason = "overflow";
  else if (raised & FE_INVALID) reason = "invalid operation";
  else reason = "a result out of range";
  throw OrbitFailure(std::string(stage) + ": " + reason);
}

}  // namespace ky
