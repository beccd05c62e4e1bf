// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_call.h"

#include <gtest/gtest.h>
#include <hamlib/rig.h>

#include <cerrno>

namespace ky {
namespace {

struct CallCase {
  const char* what;
  int code, savedErrno;
  LinkResult::Kind kind;
  const char* reason;
  int errorNumber;  // kept in the failure
};

// A Hamlib status as the link's outcome, in the words the link's state shows.
TEST(HamlibCall, AStatusIsAnOutcomeWithItsReason) {
  const CallCase cases[] = {
      {"ok", RIG_OK, 0, LinkResult::Kind::Ok, "", 0},
      {"a command refused leaves the link up", -RIG_EINVAL, 0, LinkResult::Kind::Refused, "invalid parameter", 0},
      {"a refusal whatever errno says", -RIG_ENAVAIL, ECONNRESET, LinkResult::Kind::Refused,
       "feature not available", 0},
      {"a reply that does not read came over a connection that works", -RIG_EPROTO, 0, LinkResult::Kind::Refused,
       "protocol error", 0},
      {"the system's reason names a lost link's cause", -RIG_EIO, ECONNREFUSED, LinkResult::Kind::Lost,
       "connection refused", ECONNREFUSED},
      {"Hamlib's words without one", -RIG_EIO, 0, LinkResult::Kind::Lost, "IO error", 0},
  };
  for (const CallCase& c : cases) {
    const LinkResult result = hamlibResult(c.code, c.savedErrno);
    EXPECT_EQ(result.kind, c.kind) << c.what;
    EXPECT_EQ(result.reason(), c.reason) << c.what;
    EXPECT_EQ(result.failure.errorNumber, c.errorNumber) << c.what;
  }
  // Reading a value, a reply that does not read is a reading left out.
  const LinkResult reading = hamlibReading(-RIG_EPROTO);
  EXPECT_TRUE(reading.isOk());
  EXPECT_TRUE(reading.readingIgnored);
  EXPECT_EQ(hamlibReading(-RIG_ETIMEOUT).kind, LinkResult::Kind::Lost);
}

}  // namespace
}  // namespace ky
