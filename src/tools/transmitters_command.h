// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>

#include "tools/predict_options.h"

namespace ky {

// ky_pz-predict transmitters [--satellite NAME|NUMBER]... [--format text|csv|json]:
// the transmitters of each satellite asked for (else the settings'), found
// by the catalogue number of its element set (a number no set of the
// element file carries is taken as it is), as the transmitter page lists
// them: live ones first. Each with its uuid, description, type, modes,
// uplink and downlink ranges in hertz, whether it inverts, whether it is
// alive and its status. Text (the default): a heading line per satellite,
// then a line per transmitter; CSV: a header line and a row per
// transmitter; JSON: the satellites, each with its transmitters in the
// database's own form (its keys, so an entry can go into my-transmitters.json
// as it is). A file of transmitter data that is refused is a warning line
// (its line and column), the other one used all the same; DataError when a
// satellite is found in neither the element file nor as a number.
int runTransmittersCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ky
