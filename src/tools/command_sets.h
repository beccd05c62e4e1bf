// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "orbit/named_element_set.h"
#include "tools/command_messages.h"
#include "tools/predict_options.h"

namespace ky {

// The satellites a command computes: every --satellite in order, else the
// settings' satellite.
std::vector<std::string> satellitesAskedFor(const PredictOptions& options);

// Each satellite asked for, found in the element file as the program finds
// its satellite (a name or a catalogue number); those not found apart, with
// why.
struct MissingSatellite {
  std::string name;
  CommandFailure why;
};
struct CommandSets {
  std::vector<NamedElementSet> found;
  std::vector<MissingSatellite> missing;
};
CommandSets findCommandSets(const PredictOptions& options);

// For the commands that print every satellite asked for or nothing: the sets,
// or nullopt after the line that says which was not found, and the status
// the command then ends with.
std::optional<std::vector<NamedElementSet>> loadCommandSets(const PredictOptions& options, std::ostream& err,
                                                            int& status);

}  // namespace ky
