// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_text.h"

#include <cerrno>
#include <cstring>

namespace ky {

// Words system errors and failures as plain text. plainFailureText lets failureText describe the
// failure without its error number, then appends the reason plainErrorText gives.
std::string plainErrorText(int errorNumber) {
  if (errorNumber == EACCES || errorNumber == EPERM) return "permission denied";
  std::string text = std::strerror(errorNumber);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = char(text[0] - 'A' + 'a');
  return text;
}

std::string plainFailureText(const Failure& failure) {
  // The number is cleared in a copy so that the reason comes from plainErrorText alone.
  Failure plain = failure;
  plain.errorNumber = 0;
  std::string text = failureText(plain);
  if (failure.errorNumber != 0) text += (text.empty() ? "" : ": ") + plainErrorText(failure.errorNumber);
  return text;
}

}  // namespace ky
