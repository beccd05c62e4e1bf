// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/favourite_satellites.h"

#include "format/numeric_reply.h"

namespace ky {

// Turns the comma-separated satellite list into names and back; "ISS,, AO-7 " yields "ISS" and
// "AO-7", with order and duplicates kept.
std::vector<std::string> favouriteNames(std::string_view list) {
  std::vector<std::string> names;
  for (;;) {
    const std::size_t comma = list.find(',');
    // Without a further comma the length is npos, so substr takes the whole rest as the last
    // entry.
    const std::string_view name = trimBlanks(list.substr(0, comma));
    if (!name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) return names;
    list.remove_prefix(comma + 1);
  }
}

std::string favouritesText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

}  // namespace ky
