// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "orbit/named_element_set.h"
#include "station/station_settings.h"

namespace ky {

// Every line ky_pz-predict writes on standard error begins with this.
inline constexpr char kMessagePrefix[] = "ky_pz-predict: ";

// After the last output: flushes `out`; when anything written could not be
// delivered (a full disk, a closed standard output), one line on `err` and
// status 2, else 0.
int endOfOutput(std::ostream& out, std::ostream& err);

// The line that says the satellite's element set was not found: the name and
// the file searched, both quoted, and why the file could not be read when it
// could not. Without the prefix.
std::string notFoundMessage(const StationSettings& settings);

// The settings' satellite as the reader finds it; nullopt after the line that
// says it was not found, on `err`.
std::optional<NamedElementSet> loadCommandSet(const StationSettings& settings, std::ostream& err);

// A number of days as the messages print it: 10, 2.5.
std::string daysText(double days);

}  // namespace ky
