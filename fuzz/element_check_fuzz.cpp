#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "station/element_file_check.h"

// A downloaded body is judged before it may replace the element file: the
// check must take any bytes, and a body it passes holds at least one set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const ky::ElementFileCheck check = ky::checkElementText(body);
  if (check.failure.empty() && check.setCount == 0) std::abort();
  if (check.setCount == 0 && ky::holdsSatellite(body, "")) std::abort();
  ky::holdsSatellite(body, "ISS (ZARYA)");
  return 0;
}
