// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/numeric_reply.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

// Runs a table of replies through parseNumericReply and checks both its verdict and the number it
// stores; blank replies count as zero.
struct ReplyCase {
  const char* reply;
  bool accepted;
  double value;
};

TEST(ParseNumericReply, AcceptsDecimalNumbersAndNothingElse) {
  // D marks an exponent as E does, so 1D2 is 100. 5e38 fits a double but is refused, being above
  // the 32-bit float limit of about 3.4e38.
  const ReplyCase cases[] = {
      {"", true, 0},          {"   ", true, 0},        {"42", true, 42},
      {"  -12.5  ", true, -12.5}, {"+7", true, 7},      {".5", true, 0.5},
      {"5.", true, 5},        {"1.5E3", true, 1500},   {"2e-2", true, 0.02},
      {"1D2", true, 100},     {"-3d+1", true, -30},    {"0000", true, 0},
      {"abc", false, 0},      {"12a", false, 0},       {"1 2", false, 0},
      {"--1", false, 0},      {"-", false, 0},         {".", false, 0},
      {"1e", false, 0},       {"1e+", false, 0},       {"1.2.3", false, 0},
      {"1,5", false, 0},      {"0x10", false, 0},      {"1e999", false, 0},
      {"5e38", false, 0},     {"nan", false, 0},       {"inf", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects -777, so a refused reply that overwrites the caller's value is caught.
    double value = -777;
    EXPECT_EQ(parseNumericReply(c.reply, value), c.accepted) << '"' << c.reply << '"';
    EXPECT_EQ(value, c.accepted ? c.value : -777) << '"' << c.reply << '"';
  }
}

}  // namespace
}  // namespace ky
