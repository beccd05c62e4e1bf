// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "result/result.h"

namespace ky {

// An address element files are fetched from, as the download takes it.
struct ElementAddress {
  enum class Scheme { Https, Http, File };
  Scheme scheme = Scheme::Https;
  std::string filePath;  // for file://: the local path, its %-escapes decoded
};

// The address read, or what is wrong with the address itself, so the
// operator sees a typing mistake as one ("the address has a space") and not
// as a server's fault: "no address given", "the address has a space" (a
// double quote, an angle bracket, a control character), "the address does
// not begin with https://, http:// or file://", "ftp:// addresses are not
// supported", "the address names no host", "the address's port is not a
// number from 1 to 65535", "a file:// address names no other host than
// localhost", "the address has a % without two hex digits after it".
Result<ElementAddress> readElementAddress(std::string_view url);

}  // namespace ky
