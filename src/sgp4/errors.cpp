// SPDX-License-Identifier: GPL-3.0-or-later
#include "sgp4/satellite.h"

namespace ky::sgp4 {

// Maps each Error to a fixed English text for display. The texts are string literals, so the
// pointer stays valid for the whole run and must not be freed.
const char* messageOf(Error error) {
  switch (error) {
    case Error::None:
      return "SGP4: no error";
    case Error::EccentricityOutOfRange:
      return "SGP4: the element set's eccentricity is not below 1";
    case Error::MeanMotionNotPositive:
      return "SGP4: the element set's mean motion is not above 0";
    case Error::MeanEccentricityOutOfRange:
      return "SGP4: the mean eccentricity has left 0 to 1 (orbit decaying)";
    case Error::MeanMotionBelowZero:
      return "SGP4: the mean motion has fallen below zero";
    case Error::PerturbedEccentricityOutOfRange:
      return "SGP4: the perturbed eccentricity has left 0 to 1";
    case Error::SemiLatusRectumBelowZero:
      return "SGP4: the orbit's semi-latus rectum is below zero";
    case Error::Decayed:
      return "SGP4: the satellite has decayed";
    case Error::TimeOutOfRange:
      return "SGP4: the time is more than a century from the epoch";
    case Error::NumericalFailure:
      return "SGP4: the computation failed (damaged element set?)";
  }
  // Reached by a value that matches no case. The switch has no default label, so compilers that
  // check enum switches can point out an enumerator added without a text.
  return "SGP4: unknown error";
}

}  // namespace ky::sgp4
