// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "format/format_using.h"

// The first eight bytes are the value, the rest is the mask. The mask is
// also given three values, so masks with several fields run through.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  std::string_view mask(reinterpret_cast<const char*>(data + sizeof value), size - sizeof value);
  ky::formatUsing(mask, value);
  ky::formatUsing(mask, {value, -value / 7, value * 1e3});
  return 0;
}
