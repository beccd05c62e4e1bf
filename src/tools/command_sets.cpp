// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/command_sets.h"

#include "station/element_sets.h"

namespace ky {

// Looks up the satellites a command was asked for and sorts them into found and missing.
// findCommandSets goes on past a missing one, while loadCommandSets, built on it, gives up the
// whole list for it.
std::vector<std::string> satellitesAskedFor(const PredictOptions& options) {
  if (!options.satellites.empty()) return options.satellites;
  return {options.settings.satelliteName};
}

CommandSets findCommandSets(const PredictOptions& options) {
  CommandSets sets;
  const std::string& file = options.settings.elementFileName;
  for (const std::string& name : satellitesAskedFor(options)) {
    if (std::optional<NamedElementSet> set = findNamedElementSet(file, name)) sets.found.push_back(std::move(*set));
    else sets.missing.push_back({name, notFoundIn(file, shownElementFile(options), name)});
  }
  return sets;
}

std::optional<std::vector<NamedElementSet>> loadCommandSets(const PredictOptions& options, std::ostream& err,
                                                            int& status) {
  CommandSets sets = findCommandSets(options);
  if (sets.missing.empty()) return std::move(sets.found);
  // Only the first missing satellite is reported. The status is written on this path alone, so it
  // has a meaning only after nullopt.
  status = failWith(err, sets.missing.front().why);
  return std::nullopt;
}

}  // namespace ky
