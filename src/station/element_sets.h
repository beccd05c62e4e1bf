// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "orbit/named_element_set.h"

namespace ky {

// Every set of the element file `fileName`, in file order: line 1 and
// line 2 with the name line before them, if any (elementSetsOf's rule). A
// set with a field too large for a 32-bit number is left out, as the reader
// takes it for not found. nullopt, errno set, when the file cannot be read (not a regular
// file, a read error) or is larger than any element file (64 MiB).
std::optional<std::vector<NamedElementSet>> readElementSets(const std::string& fileName);

// The set the reader finds for `satelliteName` in `fileName` (SUN and sun:
// the sun, no file read); nullopt when it finds none.
std::optional<NamedElementSet> findNamedElementSet(const std::string& fileName, const std::string& satelliteName);

}  // namespace ky
