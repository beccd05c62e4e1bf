// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_status.h"

#include "platform/error_text.h"

namespace ky {

// Puts a link's state and a call's failure into words. The full text is built on the phase text,
// which adds the stored reason only for Refused and Off.
std::string linkPhaseText(const LinkStatus& status) {
  switch (status.phase) {
    case LinkStatus::Phase::Unused: return "";
    case LinkStatus::Phase::Connecting: return "connecting";
    case LinkStatus::Phase::Connected: return "connected";
    case LinkStatus::Phase::Refused: return "error: " + status.reason;
    case LinkStatus::Phase::Off: return "off: " + status.reason;
  }
  return "";
}

std::string linkStatusText(const LinkStatus& status) {
  std::string text = linkPhaseText(status);
  // An unused link stays empty whatever its count, so no text begins with a comma.
  if (status.ignoredReadings == 0 || text.empty()) return text;
  const std::string count = std::to_string(status.ignoredReadings);
  return text + ", " + count + (status.ignoredReadings == 1 ? " reading ignored" : " readings ignored");
}

std::string LinkResult::reason() const {
  // Error number 0 means no system error, so the words stand alone, even if empty.
  if (failure.errorNumber == 0) return failure.what;
  const std::string system = plainErrorText(failure.errorNumber);
  return failure.what.empty() ? system : failure.what + ": " + system;
}

}  // namespace ky
