// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_address.h"

#include <gtest/gtest.h>

#include <string>

namespace ky {
namespace {

std::string faultOf(const std::string& url) {
  const Result<ElementAddress> address = readElementAddress(url);
  return address ? std::string() : address.failure->what;
}

TEST(ElementAddress, GoodAddressesOfEachKind) {
  using Scheme = ElementAddress::Scheme;
  const struct {
    const char* url;
    Scheme scheme;
  } cases[] = {
      {"https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle", Scheme::Https},
      {"HTTPS://celestrak.org/x", Scheme::Https},
      {"http://127.0.0.1:8080/good", Scheme::Http},
      {"http://user:secret@example.org/x", Scheme::Http},
      {"http://[::1]:8080/x", Scheme::Http},
      {"http://example.org", Scheme::Http},
      {"file:///home/op/nasa.all", Scheme::File},
  };
  for (const auto& c : cases) {
    const Result<ElementAddress> address = readElementAddress(c.url);
    ASSERT_TRUE(address) << c.url << ": " << address.text();
    EXPECT_EQ(address.value->scheme, c.scheme) << c.url;
  }
}

TEST(ElementAddress, AFileAddressGivesItsPathDecoded) {
  EXPECT_EQ(readElementAddress("file:///home/op/my%20elements.txt").value->filePath, "/home/op/my elements.txt");
  EXPECT_EQ(readElementAddress("file://localhost/tmp/a.tle").value->filePath, "/tmp/a.tle");
  EXPECT_EQ(readElementAddress("file://LocalHost/tmp/a.tle#x").value->filePath, "/tmp/a.tle");
}

TEST(ElementAddress, TheAddresssOwnFaultsAreNamed) {
  const struct {
    const char* url;
    const char* fault;
  } cases[] = {
      {"", "no address given"},
      {"https://celestrak.org/gp.php?GROUP=amateur radio", "the address has a space"},
      {"\"https://celestrak.org/gp.php\"", "the address has a double quote"},
      {"<https://celestrak.org/>", "the address has an angle bracket"},
      {"https://celestrak.org/\tx", "the address has a control character"},
      {"celestrak.org/NORAD/elements", "the address does not begin with https://, http:// or file://"},
      {"://celestrak.org", "the address does not begin with https://, http:// or file://"},
      {"ftp://ftp.example.org/nasa.all", "ftp:// addresses are not supported (https, http or file)"},
      {"https://", "the address names no host"},
      {"https:///x", "the address names no host"},
      {"https://:80/x", "the address names no host"},
      {"http://[::1/x", "the address has a [ without its ]"},
      {"http://example.org:0/x", "the address's port is not a number from 1 to 65535"},
      {"http://example.org:65536/x", "the address's port is not a number from 1 to 65535"},
      {"http://example.org:http/x", "the address's port is not a number from 1 to 65535"},
      {"file://server/share/nasa.all", "a file:// address names no other host than localhost"},
      {"file://", "the file:// address names no file"},
      {"file:///", "the file:// address names no file"},
      {"file:///tmp/a%2", "the address has a % without two hex digits after it"},
      {"file:///tmp/a%zz", "the address has a % without two hex digits after it"},
      {"file:///tmp/a%00b", "the address has a control character"},
  };
  for (const auto& c : cases) EXPECT_EQ(faultOf(c.url), c.fault) << c.url;
}

}  // namespace
}  // namespace ky
