// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <optional>

#include "tools/predict_options.h"

namespace ky {

// --transmitter's uuid found in the station's transmitter files (beside the
// settings): `options.transmitter` set, a file that does not read said as a
// warning. None when the command may go on, else the status it ends with
// after its line on `err`: DataError for a uuid the files do not list (or an
// entry without a catalogue number), Usage for a --passband-place outside
// the transmitter's passband (0 to its width; a transmitter without a
// downlink range takes none).
std::optional<int> findCommandTransmitter(PredictOptions& options, std::ostream& err);

}  // namespace ky
