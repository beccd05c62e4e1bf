// SPDX-License-Identifier: GPL-3.0-or-later
#include "result/result.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace ky {
namespace {

// Checks how a Result reports success and failure, and how failureText joins the words, the name
// and the errno code into one line that Result::text also gives.
TEST(Result, AValueIsOkAndAFailureIsNot) {
  const auto good = Result<int>::of(7);
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good.value, 7);
  EXPECT_EQ(good.text(), "");
  const auto bad = Result<int>::failed({"cannot read", "nasa.all", ENOENT});
  EXPECT_FALSE(bad);
  EXPECT_FALSE(bad.value.has_value());
  EXPECT_EQ(bad.text(), "cannot read nasa.all: No such file or directory");
}

// Code 0 adds no system text, and an empty part takes its separator along: with EACCES alone the
// line is "Permission denied", with no colon before it.
TEST(Result, TheLineHoldsOnlyThePartsThatAreThere) {
  struct Case { Failure failure; const char* text; };
  const Case cases[] = {
      {{"not a regular file", "/dev/null", 0}, "not a regular file /dev/null"},
      {{"checksum wrong in set 3", "", 0}, "checksum wrong in set 3"},
      {{"", "ky_pz1.dat", EACCES}, "ky_pz1.dat: Permission denied"},
      {{"", "", EACCES}, "Permission denied"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureText(c.failure), c.text) << c.text;
  EXPECT_TRUE(success().ok());
  EXPECT_EQ(failedWith("cannot write", "x", ENOSPC).text(), "cannot write x: No space left on device");
}

}  // namespace
}  // namespace ky
