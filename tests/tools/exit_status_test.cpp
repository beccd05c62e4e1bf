// SPDX-License-Identifier: GPL-3.0-or-later
// The exit statuses scripts and the systemd unit read: sysexits.h's numbers,
// each case its own.
#include "tools/exit_status.h"

#include <gtest/gtest.h>
#include <sysexits.h>

#include <set>

namespace ky {
namespace {

TEST(ExitStatusTable, IsTheSysexitsTable) {
  EXPECT_EQ(exitCode(ExitStatus::Ok), EX_OK);
  EXPECT_EQ(exitCode(ExitStatus::FewerPasses), 1);
  EXPECT_EQ(exitCode(ExitStatus::Usage), EX_USAGE);
  EXPECT_EQ(exitCode(ExitStatus::DataError), EX_DATAERR);
  EXPECT_EQ(exitCode(ExitStatus::NoInput), EX_NOINPUT);
  EXPECT_EQ(exitCode(ExitStatus::CannotCreate), EX_CANTCREAT);
  EXPECT_EQ(exitCode(ExitStatus::IoError), EX_IOERR);
  EXPECT_EQ(exitCode(ExitStatus::TryLater), EX_TEMPFAIL);
  const std::set<int> distinct = {0, 1, EX_USAGE, EX_DATAERR, EX_NOINPUT, EX_CANTCREAT, EX_IOERR, EX_TEMPFAIL};
  EXPECT_EQ(distinct.size(), 8u);
}

}  // namespace
}  // namespace ky
