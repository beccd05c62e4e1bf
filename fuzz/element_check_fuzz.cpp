// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "station/element_file_check.h"

// A downloaded body is judged before it may replace the element file: the
// check must take any bytes, a body it passes holds at least one set and may
// itself be replaced by the next update, and its sets are all found again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const ky::ElementFileCheck check = ky::checkElementText(body);
  if (check.verdict.ok() && check.setCount == 0) std::abort();
  if (check.verdict.ok() && !ky::mayReplaceAsElementFile(body)) std::abort();
  if (check.verdict.ok() && ky::elementSetsOf(body).size() != check.setCount) std::abort();
  const ky::ElementFileCheck lenient = ky::checkElementText(body, ky::ChecksumRule::NotChecked);
  if (lenient.setCount < check.setCount && check.verdict.ok()) std::abort();
  // Nothing of a file is missing from itself.
  if (ky::setsMissingFrom(body, body).count != 0) std::abort();
  return 0;
}
