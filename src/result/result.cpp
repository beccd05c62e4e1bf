// SPDX-License-Identifier: GPL-3.0-or-later
#include "result/result.h"

#include <cstring>

namespace ky {

// Joins the parts of a failure into one line, adding a separator only when text already stands
// before it.
std::string failureText(const Failure& failure) {
  std::string text = failure.what;
  if (!failure.path.empty()) text += (text.empty() ? "" : " ") + failure.path;
  if (failure.errorNumber != 0) text += (text.empty() ? "" : ": ") + std::string(std::strerror(failure.errorNumber));
  return text;
}

}  // namespace ky
