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
      {"https://op:s3cret@127.0.0.1", "https://op:***@127.0.0.1"},
      {"https://op:s3cret@127.0.0.1?x=1", "https://op:***@127.0.0.1?x=1"},
      // An "@" or ":" typed in the password: the host begins after the last "@".
      {"https://op:p@ss:w0rd@127.0.0.1/e/", "https://op:***@127.0.0.1/e/"},
      // An "@" in the path or the query is no part of the user.
      {"https://127.0.0.1/a@b?c=d@e", "https://127.0.0.1/a@b?c=d@e"},
      {"https://op:pw@127.0.0.1/a@b", "https://op:***@127.0.0.1/a@b"},
      // Nothing to hide: no user, a user without a password, an empty one.
      {"https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle",
       "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=tle"},
      {"https://op@127.0.0.1/", "https://op@127.0.0.1/"},
      {"https://op:@127.0.0.1/", "https://op:@127.0.0.1/"},
      {"https://127.0.0.1:8443/x", "https://127.0.0.1:8443/x"},
      {"file:///home/op/nasa.all", "file:///home/op/nasa.all"},
      {"not an address: x@y", "not an address: x@y"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(addressShown(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace ky
