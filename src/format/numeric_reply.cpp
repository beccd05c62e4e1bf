// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/numeric_reply.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "format/settings_number.h"

namespace ky {

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool parseNumericReply(std::string_view reply, double& value) {
  std::string_view text = trimBlanks(reply);
  if (text.empty()) {
    value = 0;
    return true;
  }
  // A D exponent reads as an E one; otherwise the settings file's form.
  std::string number(text);
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'e';
  double parsed = 0;
  if (!parseSettingsNumber(number, parsed)) return false;
  // The parser accepts 1e999 as infinity, and 1e39 is finite as a double but beyond FLT_MAX; both
  // are refused here, before value is written.
  if (!std::isfinite(parsed) || std::fabs(parsed) > FLT_MAX) return false;
  value = parsed;
  return true;
}

}  // namespace ky
