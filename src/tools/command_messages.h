#pragma once
#include <iosfwd>
#include <string>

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

}  // namespace ky
