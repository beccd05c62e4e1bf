// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/address_shown.h"

namespace ky {

std::string addressShown(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  // The authority runs to the path, the query or the fragment; its user
  // part ends at its last "@" (an "@" typed in the password comes before).
  const std::size_t start = scheme + 3;
  const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
  const std::size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  const std::size_t colon = authority.find(':');
  // No password, or an empty one: nothing to hide.
  if (colon == std::string_view::npos || colon + 1 >= at) return std::string(url);
  return std::string(url.substr(0, start + colon + 1)) + "***" + std::string(url.substr(start + at));
}

}  // namespace ky
