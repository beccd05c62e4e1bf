// SPDX-License-Identifier: GPL-3.0-or-later
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "format/numeric_reply.h"

// A reply taken as a number must fit the program's 32-bit numbers; a refused
// reply leaves the old value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 12.5;
  const bool taken = ky::parseNumericReply(std::string_view(reinterpret_cast<const char*>(data), size), value);
  if (taken && !(std::fabs(value) <= FLT_MAX)) std::abort();
  if (!taken && value != 12.5) std::abort();
  return 0;
}
