// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orbit model in use, classic or SGP4, behind one evaluation: built once
// for a satellite and a station, then asked for the look angles at exact
// instants.
//
//   const Ephemeris ephemeris = ephemerisFor(choice, station, elements, line1, line2);
//   if (!ephemeris.failure().empty()) say(ephemeris.failure());   // SGP4 refused the set
//   const ModelLook look = ephemeris.at(instant);
//   if (look.ok()) show(look.angles); else say(look.failure);
//
// The classic model is evaluated exactly as it always was (every figure the
// same to the bit); its failures (a division by zero, an overflow or an
// invalid operation of a meaningless set) still throw OrbitFailure. SGP4
// reports its own (a decayed orbit, an eccentricity out of range, element
// lines it cannot read) as a message in the result and never throws.
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "ephemeris/model_choice.h"
#include "orbit/day_number.h"
#include "orbit/element_set.h"
#include "orbit/look_angles.h"
#include "orbit/named_element_set.h"
#include "orbit/orbit_model.h"
#include "orbit/station_position.h"
#include "orbit/utc_instant.h"
#include "sgp4/satellite.h"
#include "sgp4/wgs84.h"

namespace ky {

// One evaluation: the look angles, or why the model gives none.
struct ModelLook {
  LookAngles angles;    // all zero when the evaluation failed
  std::string failure;  // empty when the angles hold, else one line: "SGP4: the satellite has decayed"
  bool ok() const { return failure.empty(); }
};

// Holds no state between evaluations: one Ephemeris may be evaluated from
// several threads at once.
class Ephemeris {
 public:
  // The classic model of the set for the station. OrbitFailure passes
  // through when the set is meaningless.
  static Ephemeris classic(const StationPosition& station, const ElementSet& elements);
  // SGP4/SDP4 of the two element lines, read in full (checksums included).
  // Never throws: when the lines cannot be read or the engine refuses the
  // set, failure() says why and every evaluation fails with that.
  static Ephemeris sgp4(const StationPosition& station, std::string_view line1, std::string_view line2);

  ModelChoice model() const;
  // Empty when the model can be evaluated; else why not ("SGP4: line 1
  // checksum is 7, its columns add up to 3").
  const std::string& failure() const;

  // The look angles at `instant`. Classic: classicLookAnglesAt.
  ModelLook at(UtcInstant instant) const;

  // A step of the next-pass search, `offsetDays` after the clock reading
  // `start`. Classic: computeLookAngles at start + offsetDays, as the search
  // has always stepped; SGP4: at the instant of the reading plus the offset,
  // to the millisecond.
  ModelLook atSearchStep(DayNumber start, float offsetDays) const;

  // The look angles at `instant`, or OrbitFailure with the failure's text:
  // for the pass finders, which stop at what their model throws.
  LookAngles anglesAt(UtcInstant instant) const;

  // The mean motion the tracking screen shows, revolutions per day.
  float meanMotionRevPerDay() const;

 private:
  struct Sgp4Model {
    sgp4::Satellite satellite;
    sgp4::Station station;
    float meanMotionRevPerDay = 0;
    std::string failure;
  };
  explicit Ephemeris(OrbitModel classic) : model_(classic) {}
  explicit Ephemeris(Sgp4Model sgp4) : model_(std::move(sgp4)) {}

  ModelLook sgp4At(UtcInstant instant, sgp4::ResonanceCursor* cursor) const;
  friend std::function<LookAngles(UtcInstant)> lookAtOf(Ephemeris ephemeris);

  std::variant<OrbitModel, Sgp4Model> model_;
};

// The model that computes a set when `choice` is selected: the sun (a set
// without element lines, which has only its fixed elements) always keeps the
// classic model of its own.
ModelChoice modelInUse(ModelChoice choice, std::string_view line1);

// The model in use for the set, for the station: its element lines for SGP4,
// its elements for the classic model (OrbitFailure passes through from it).
Ephemeris ephemerisFor(ModelChoice choice, const StationPosition& station, const ElementSet& elements,
                       std::string_view line1, std::string_view line2);
inline Ephemeris ephemerisFor(ModelChoice choice, const StationPosition& station, const NamedElementSet& set) {
  return ephemerisFor(choice, station, set.elements, set.line1, set.line2);
}

// anglesAt as a function of the instant, for one thread (a pass finder's):
// it carries SDP4's resonance integration on from call to call.
std::function<LookAngles(UtcInstant)> lookAtOf(Ephemeris ephemeris);

}  // namespace ky
