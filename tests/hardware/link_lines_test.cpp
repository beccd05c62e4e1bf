// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_lines.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

using namespace std::chrono_literals;
using Clock = LinkLineGate::Clock;

TEST(LinkLines, AFlappingLinkWritesOneLineAPeriodWithTheChangesCounted) {
  LinkLineGate gate(30s);
  const Clock::time_point t0{};
  EXPECT_EQ(gate.change(t0, "connected"), "connected");  // the first at once
  EXPECT_FALSE(gate.dueAt().has_value());
  // Changes within the period are held.
  EXPECT_FALSE(gate.change(t0 + 2s, "off: connection refused").has_value());
  EXPECT_FALSE(gate.change(t0 + 5s, "connected").has_value());
  EXPECT_FALSE(gate.change(t0 + 9s, "off: connection timed out").has_value());
  ASSERT_TRUE(gate.dueAt().has_value());
  EXPECT_EQ(*gate.dueAt(), t0 + 30s);
  EXPECT_FALSE(gate.due(t0 + 29s).has_value());
  // At the period's end: the state of then, and how many changes came.
  EXPECT_EQ(gate.due(t0 + 30s), "off: connection timed out (3 changes since the last line)");
  EXPECT_FALSE(gate.dueAt().has_value());
  EXPECT_FALSE(gate.due(t0 + 90s).has_value());  // nothing more held
  // A single change held reads so; a change after a quiet period goes at once.
  EXPECT_FALSE(gate.change(t0 + 31s, "connected").has_value());
  EXPECT_EQ(gate.due(t0 + 60s), "connected (1 change since the last line)");
  EXPECT_EQ(gate.change(t0 + 95s, "off: broken pipe"), "off: broken pipe");
}

TEST(LinkLines, APeriodOfZeroWritesEveryChange) {
  LinkLineGate gate(0s);
  const Clock::time_point t0{};
  EXPECT_EQ(gate.change(t0, "connected"), "connected");
  EXPECT_EQ(gate.change(t0, "off: broken pipe"), "off: broken pipe");
}

}  // namespace
}  // namespace ky
