// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/address_shown.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

TEST(AddressShown, APasswordIsHiddenAndAllElseKept) {
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      {"http://op:s3cret@127.0.0.1:8080/nasa.all", "http://op:***@127.0.0.1:8080/nasa.all"},
      {"https://op:s3cret@example.org", "https://op:***@example.org"},
      {"https://op:s3cret@example.org?x=1", "https://op:***@example.org?x=1"},
      // An "@" or ":" typed in the password: the host begins after the last "@".
      {"https://op:p@ss:w0rd@example.org/e/", "https://op:***@example.org/e/"},
      // An "@" in the path or the query is no part of the user.
      {"https://example.org/a@b?c=d@e", "https://example.org/a@b?c=d@e"},
      {"https://op:pw@example.org/a@b", "https://op:***@example.org/a@b"},
      // Nothing to hide: no user, a user without a password, an empty one.
      {"https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle",
       "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle"},
      {"https://op@example.org/", "https://op@example.org/"},
      {"https://op:@example.org/", "https://op:@example.org/"},
      {"https://example.org:8443/x", "https://example.org:8443/x"},
      {"file:///home/op/nasa.all", "file:///home/op/nasa.all"},
      {"not an address: x@y", "not an address: x@y"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(addressShown(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace ky
