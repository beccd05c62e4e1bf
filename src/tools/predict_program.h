// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace ky {

// The whole of ky_pz-predict after main(): reads the arguments (without the
// program name), runs the command and returns the exit status. Usage and
// refusals go to `err` with the usage status (64); --help prints the usage to `out`.
int runPredictProgram(const std::vector<std::string>& arguments, long long nowUnixSeconds, std::ostream& out,
                      std::ostream& err);

}  // namespace ky
