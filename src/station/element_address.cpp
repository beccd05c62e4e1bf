// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_address.h"

#include <charconv>

namespace ky {
namespace {

Result<ElementAddress> addressFault(std::string what) { return Result<ElementAddress>::failed(Failure{std::move(what), {}, 0}); }

// A character that no address holds as it is (RFC 3986 leaves them out; a
// space is written %20), named as the operator sees it.
const char* strayCharacterName(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == ' ') return "a space";
  if (byte < 0x20 || byte == 0x7f) return "a control character";
  if (c == '"') return "a double quote";
  if (c == '<' || c == '>') return "an angle bracket";
  return nullptr;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string low(text);
  for (char& c : low) c = lower(c);
  return low;
}

// The host part "user@host:port" of an http(s) address.
Result<ElementAddress> checkAuthority(std::string_view authority, ElementAddress address) {
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {  // [::1]:8080
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return addressFault("the address has a [ without its ]");
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return addressFault("the address names no host");
    if (!rest.empty()) port = rest.substr(1);
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty() || host == "[]") return addressFault("the address names no host");
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc{} || end != port.data() + port.size() || value < 1 || value > 65535)
      return addressFault("the address's port is not a number from 1 to 65535");
  }
  return Result<ElementAddress>::of(std::move(address));
}

Result<ElementAddress> readFileAddress(std::string_view rest) {
  // file:///path or file://localhost/path
  const std::size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && lowered(host) != "localhost")
    return addressFault("a file:// address names no other host than localhost");
  if (slash == std::string_view::npos) return addressFault("the file:// address names no file");
  std::string_view encoded = rest.substr(slash);
  if (const std::size_t end = encoded.find_first_of("?#"); end != std::string_view::npos) encoded = encoded.substr(0, end);
  ElementAddress address;
  address.scheme = ElementAddress::Scheme::File;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      address.filePath.push_back(encoded[i]);
      continue;
    }
    const int high = i + 1 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
    const int low = i + 2 < encoded.size() ? hexValue(encoded[i + 2]) : -1;
    if (high < 0 || low < 0) return addressFault("the address has a % without two hex digits after it");
    const char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '\0') return addressFault("the address has a control character");
    address.filePath.push_back(decoded);
    i += 2;
  }
  if (address.filePath == "/") return addressFault("the file:// address names no file");
  return Result<ElementAddress>::of(std::move(address));
}

}  // namespace

Result<ElementAddress> readElementAddress(std::string_view url) {
  if (url.empty()) return addressFault("no address given");
  for (const char c : url)
    if (const char* name = strayCharacterName(c)) return addressFault(std::string("the address has ") + name);
  const std::size_t separator = url.find("://");
  const std::string scheme = lowered(url.substr(0, separator));
  const bool schemeForm = separator != std::string_view::npos && separator > 0 &&
                          scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") == std::string::npos;
  if (!schemeForm) return addressFault("the address does not begin with https://, http:// or file://");
  const std::string_view rest = url.substr(separator + 3);
  if (scheme == "file") return readFileAddress(rest);
  ElementAddress address;
  if (scheme == "https") address.scheme = ElementAddress::Scheme::Https;
  else if (scheme == "http") address.scheme = ElementAddress::Scheme::Http;
  else return addressFault(scheme + ":// addresses are not supported (https, http or file)");
  return checkAuthority(rest.substr(0, rest.find_first_of("/?#")), std::move(address));
}

}  // namespace ky
