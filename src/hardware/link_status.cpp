#include "hardware/link_status.h"

namespace ky {

std::string linkStatusText(const LinkStatus& status) {
  switch (status.phase) {
    case LinkStatus::Phase::Unused: return "";
    case LinkStatus::Phase::Connecting: return "connecting";
    case LinkStatus::Phase::Connected: return "connected";
    case LinkStatus::Phase::Refused: return "error: " + status.reason;
    case LinkStatus::Phase::Off: return "off: " + status.reason;
  }
  return "";
}

}  // namespace ky
