// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_address.h"

#include <charconv>
#include <vector>

namespace ky {
namespace {

// Turns address text into a parallel-port, daemon or direct-model address, and a daemon address
// back into a path. Blanks are trimmed first, then an inner blank decides between the two written
// forms. The helpers work on views into the caller's text, and the results copy what they keep
// into strings. A part that fails its check refuses the whole address.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits only, within [lowest, highest].
std::optional<int> wholeNumber(std::string_view text, int lowest, int highest) {
  // Nine digits at most keep the value within a 32-bit int, so the conversion below cannot
  // overflow and its result needs no check.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

// Hex groups with colons (and a dotted IPv4 tail), then an optional zone
// after "%" ("fe80::1%eth0").
bool isIpv6Text(std::string_view text) {
  const std::size_t percent = text.find('%');
  const std::string_view zone = percent == std::string_view::npos ? "" : text.substr(percent + 1);
  const std::string_view groups = text.substr(0, percent);
  // A colon is required, and a "%" must be followed by a zone: "fe80::1%" is refused. This checks
  // characters only, not the number or length of groups.
  if (groups.find(':') == std::string_view::npos || (percent != std::string_view::npos && zone.empty()))
    return false;
  for (const char c : groups)
    if (!((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.'))
      return false;
  for (const char c : zone)
    if (!isHostCharacter(c)) return false;
  return true;
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) found.push_back(text.substr(start, i - start));
  }
  return found;
}

std::optional<HamlibAddress> daemonAddress(std::string_view text) {
  // The last colon splits off the port, so "[::1]:4533" gives "[::1]" and 4533. Without brackets,
  // "::1:4533" leaves the host "::1", which the host character check refuses.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::optional<int> port = wholeNumber(text.substr(colon + 1), 1, 65535);
  if (!port) return std::nullopt;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    if (!isIpv6Text(host)) return std::nullopt;
  } else {
    if (host.empty() || host.front() == '-' || host.front() == '.') return std::nullopt;
    for (const char c : host)
      if (!isHostCharacter(c)) return std::nullopt;
  }
  HamlibAddress address;
  address.kind = HamlibAddress::Kind::Daemon;
  address.host = std::string(host);
  address.port = *port;
  return address;
}

// A device is a path or "none"; control characters, quotes and commas have
// no place in one (the settings file quotes the whole address).
bool isDeviceText(std::string_view device) {
  // The cast keeps bytes above 127, as in UTF-8 paths, from comparing as negative and being
  // refused where char is signed.
  for (const char c : device)
    if (static_cast<unsigned char>(c) < 33 || c == '"' || c == ',' || c == 127) return false;
  return true;
}

std::optional<HamlibAddress> directAddress(std::string_view text) {
  const std::vector<std::string_view> parts = words(text);
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  const std::optional<int> model = wholeNumber(parts[0], 1, 999999999);
  if (!model || !isDeviceText(parts[1])) return std::nullopt;
  HamlibAddress address;
  address.kind = HamlibAddress::Kind::Direct;
  address.model = *model;
  address.device = std::string(parts[1]);
  if (parts.size() == 3) {
    const std::optional<int> speed = wholeNumber(parts[2], 1, 10000000);
    // A bad speed refuses the address instead of leaving 0, which would mean the model's own
    // speed.
    if (!speed) return std::nullopt;
    address.speed = *speed;
  }
  return address;
}

}  // namespace

std::optional<HamlibAddress> parseHamlibAddress(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return HamlibAddress{};
  // "localhost:4533" goes to the daemon form and "1 none" to the direct one; "localhost :4533"
  // also goes to the direct form and fails there, its first word being no number.
  if (text.find_first_of(" \t") == std::string_view::npos) return daemonAddress(text);
  return directAddress(text);
}

std::string daemonPathname(const HamlibAddress& address) {
  // A parsed host holds a colon only if it came in brackets, so this test is enough to put them
  // back.
  const bool ipv6 = address.host.find(':') != std::string::npos;
  std::string path = ipv6 ? "[" + address.host + "]" : address.host;
  return path + ":" + std::to_string(address.port);
}

}  // namespace ky
