// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/command_model.h"

#include "orbit/orbit_failure.h"

namespace ky {

// Turns the command's options into the orbit model, the station position and the start instant
// that the computations take. commandModel and commandEphemeris both go through commandModelChoice
// and stationPosition, so they agree on model and place.
ModelChoice commandModelChoice(const PredictOptions& options) { return modelChoiceOf(options.settings.orbitModel); }

ModelFor commandModel(const PredictOptions& options) {
  return modelFor(commandModelChoice(options), stationPosition(options.settings));
}

Result<Ephemeris> commandEphemeris(const PredictOptions& options, const NamedElementSet& set) {
  try {
    Ephemeris ephemeris = ephemerisFor(commandModelChoice(options), stationPosition(options.settings), set);
    // A set can be refused by a failure text in the ephemeris or by a thrown OrbitFailure; both
    // become a failed Result, so callers check one thing.
    if (!ephemeris.failure().empty()) return Result<Ephemeris>::failed(Failure{ephemeris.failure(), {}, 0});
    return Result<Ephemeris>::of(std::move(ephemeris));
  } catch (const OrbitFailure& failure) {  // the classic model's set-up, of a meaningless set
    return Result<Ephemeris>::failed(Failure{failure.what(), {}, 0});
  }
}

UtcInstant startInstant(const PredictOptions& options) {
  return plusMillis(instantOfUnixSeconds(options.startUnixSeconds), options.startMillis);
}

}  // namespace ky
