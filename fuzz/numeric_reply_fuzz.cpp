#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/line_prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 0;
  ky::parseNumericReply(std::string_view(reinterpret_cast<const char*>(data), size), value);
  return 0;
}
