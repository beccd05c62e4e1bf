// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The orbit model in use, classic or SGP4, behind one evaluation: built once
// for a satellite and a station, then asked for the look angles at exact
// instants.
//
//   const Ephemeris ephemeris = ephemerisFor(choice, station, elements, line1, line2);
//   if (!ephemeris.failure().empty()) say(ephemeris.failure());   // SGP4 refused the set
//   EphemerisCursor cursor;                                        // for instants in order
//   const ModelLook look = ephemeris.at(instant, &cursor);
//   if (look.ok()) show(look.angles); else say(look.failure, look.failedAt);
//
// The classic model is evaluated exactly as it always was (every figure the
// same to the bit); its failures (a division by zero, an overflow or an
// invalid operation of a meaningless set) still throw OrbitFailure. SGP4
// reports its own (a decayed orbit, an eccentricity out of range, element
// lines it cannot read) as a message in the result and never throws.
//
// A satellite's orbit ends at its first failure after the epoch: from then
// on every evaluation says so, with the instant, even where the model would
// give positions again (a decayed set comes back thousands or millions of km
// out). With either model a position beyond the set's reach (orbit_limits.h)
// is such a failure, and so is the classic model's position below the
// ground. The end is found once per set, as far as the instants asked for,
// and kept with every copy of the Ephemeris.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ephemeris/failure_scan.h"
#include "ephemeris/model_choice.h"
#include "ephemeris/orbit_limits.h"
#include "orbit/day_number.h"
#include "orbit/element_set.h"
#include "orbit/look_angles.h"
#include "orbit/named_element_set.h"
#include "orbit/orbit_failure.h"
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
  // When the orbit has ended: its end (the first failure after the epoch),
  // or the instant asked where the model fails just there. None when the
  // model refused the set as a whole (the set's failure()).
  std::optional<UtcInstant> failedAt;
  bool decayed = false;  // the satellite has come down (OrbitEnd::decayed)
  bool ok() const { return failure.empty(); }
};

// What a caller that evaluates one set at instants in order keeps from one
// evaluation to the next: a resonant deep-space set then costs the same far
// from its epoch as at it. One per thread; it changes no result.
struct EphemerisCursor {
  sgp4::ResonanceCursor resonance;
  // The instant of the clock reading a search steps from, found once.
  DayNumber searchStart{-1, -1};
  UtcInstant searchStartInstant;
};

// One Ephemeris may be evaluated from several threads at once (each with its
// own cursor, or none).
class Ephemeris {
 public:
  // The classic model of a satellite's set for the station. OrbitFailure
  // passes through when the set is meaningless.
  static Ephemeris classic(const StationPosition& station, const ElementSet& elements);
  // The classic model of a fixed set that is no satellite's: the sun's. Its
  // orbit has no end.
  static Ephemeris sun(const StationPosition& station, const ElementSet& elements);
  // SGP4/SDP4 of the two element lines, read in full (checksums included),
  // the Earth turned by UT1 (the station's ut1MinusUtcS). Never throws: when
  // the lines cannot be read or the engine refuses the set, failure() says
  // why and every evaluation fails with that.
  static Ephemeris sgp4(const StationPosition& station, std::string_view line1, std::string_view line2);

  ModelChoice model() const;
  // Empty when the model can be evaluated; else why not ("SGP4: line 1
  // checksum is 7, its columns add up to 3").
  const std::string& failure() const;

  // The look angles at `instant`. Classic: classicLookAnglesAt.
  ModelLook at(UtcInstant instant, EphemerisCursor* cursor = nullptr) const;

  // A step of the next-pass search, `offsetDays` after the clock reading
  // `start`. Classic: computeLookAngles at start + offsetDays, as the search
  // has always stepped; SGP4: at the instant of the reading plus the offset,
  // to the millisecond.
  ModelLook atSearchStep(DayNumber start, float offsetDays, EphemerisCursor* cursor = nullptr) const;

  // The look angles at `instant`, or OrbitFailure with the failure's text
  // (OrbitEndFailure, with the end, once the orbit has ended): for the pass
  // finders, which stop at what their model throws.
  LookAngles anglesAt(UtcInstant instant, EphemerisCursor* cursor = nullptr) const;

  // The end of the orbit when it lies at or before `instant`.
  std::optional<OrbitEnd> endBy(UtcInstant instant) const;

  // The mean motion the tracking screen shows, revolutions per day.
  float meanMotionRevPerDay() const;

 private:
  struct ClassicModel {
    OrbitModel orbit;
    std::optional<OrbitLimits> limits;  // none for the sun
  };
  struct Sgp4Model {
    sgp4::Satellite satellite;
    sgp4::Station station;
    OrbitLimits limits;
    double ut1MinusUtcS = 0;
    float meanMotionRevPerDay = 0;
    std::string failure;
  };
  explicit Ephemeris(ClassicModel classic) : model_(classic) {}
  explicit Ephemeris(Sgp4Model sgp4) : model_(std::move(sgp4)) {}

  // The look angles at `instant` (the end of the orbit aside), or false and
  // why in `fault`.
  bool evaluate(UtcInstant instant, EphemerisCursor* cursor, LookAngles& angles, ModelFault& fault) const;
  // The end of the orbit when `instant` lies at or after it.
  const OrbitEnd* endAt(UtcInstant instant) const { return scan_ ? scan_->endBy(instant) : nullptr; }

  friend std::function<LookAngles(UtcInstant)> lookAtOf(Ephemeris ephemeris);

  std::variant<ClassicModel, Sgp4Model> model_;
  // The search for the end of the orbit, shared by the copies; none for the
  // sun and for a set SGP4 refuses.
  std::shared_ptr<FailureScan> scan_;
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
// it keeps a cursor from call to call.
std::function<LookAngles(UtcInstant)> lookAtOf(Ephemeris ephemeris);

}  // namespace ky
