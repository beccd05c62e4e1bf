// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ky {
namespace {

// Runs argument lists through parseProgramOptions and compares both the action and the error text,
// so a list that is accepted must also leave the error empty.
TEST(ProgramOptions, CommandLineOfTheWindow) {
  using Action = ProgramOptions::Action;
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    const char* error;
  };
  // Order matters little here: help wins even after an unknown option or --version, while
  // {"--version", "-x"} is refused, with -x named in the error.
  const Case cases[] = {
      {{}, Action::Run, ""},
      {{"--version"}, Action::Version, ""},
      {{"--help"}, Action::Help, ""},
      {{"--bogus", "-h"}, Action::Help, ""},
      {{"--version", "--help"}, Action::Help, ""},
      {{"--bogus"}, Action::Refuse, "unknown option: --bogus"},
      {{"--version", "-x"}, Action::Refuse, "unknown option: -x"},
      {{"ky_pz1.dat"}, Action::Refuse, "no command is taken: ky_pz1.dat"},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = parseProgramOptions(c.arguments);
    // A failed EXPECT lets the loop go on, so the printed arguments tell which row failed.
    EXPECT_EQ(options.action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options.error, c.error) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace ky
