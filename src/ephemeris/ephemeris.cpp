// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/ephemeris.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ephemeris/orbit_limits.h"
#include "orbit/instant_look_angles.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_reach.h"
#include "sgp4/element_lines.h"
#include "sgp4/orbit_reach.h"
#include "sgp4/sgp4_look_angles.h"
#include "sgp4/wgs72.h"

namespace ky {

namespace {

// Computes look angles for a station and an element set with the classic model or SGP4; the sun
// uses the classic model without limits. A factory builds the model and, for a usable satellite
// set, a shared FailureScan with a FailureProbe: mayFailFrom looks coarsely for where trouble may
// begin, faultAt makes a full evaluation. at, atSearchStep and anglesAt ask for a known end of the
// orbit first and only then evaluate and check the distance. The first two return a failure in
// their result, anglesAt throws it.
constexpr const char* kSgp4Prefix = "SGP4: ";
constexpr const char* kSgp4Name = "SGP4";
constexpr const char* kClassicName = "Classic model";

// Where the model may fail, its full evaluations lie this far apart: about
// a 180th of a turn at perigee speed, 10 s to a minute, so that a first dip
// of the perigee below the ground is seldom stepped over.
std::int64_t closeLookStepMillis(double revPerDay, double eccentricity) {
  constexpr std::int64_t kShortest = 10'000, kLongest = 60'000;
  // The negated tests also catch NaN, and they keep an eccentricity of 1 or more away from the
  // power below, where 1 - e * e would not be positive.
  if (!(revPerDay > 0) || !(eccentricity >= 0 && eccentricity < 1)) return kLongest;
  const double e = eccentricity;
  // Angular speed at perigee relative to the mean. It is 1 for a circle, so 16 turns a day give
  // 86400000 / 16 / 180 = 30000 ms.
  const double fastest = (1 + e) * (1 + e) / std::pow(1 - e * e, 1.5);
  const double step = double(kMillisPerDay) / (revPerDay * fastest) / 180;
  return std::clamp(std::int64_t(step), kShortest, kLongest);
}

std::optional<std::int64_t> millisOfDays(std::int64_t epochMillis, double days, std::int64_t toMillis) {
  const double offset = days * double(kMillisPerDay);
  // Negated so that NaN, like an offset that is infinite or past toMillis, gives none and does not
  // reach the integer cast.
  if (!(offset <= double(toMillis - epochMillis))) return std::nullopt;
  return epochMillis + std::int64_t(offset);
}

ModelLook failedLook(std::string reason, UtcInstant at, bool decayed) {
  ModelLook look;
  look.failure = std::move(reason);
  look.failedAt = at;
  look.decayed = decayed;
  return look;
}

// The failures of the engine that mean the orbit has come down: the
// satellite under the ground, or drag having spent its orbit.
bool isDecay(sgp4::Error error) {
  return error == sgp4::Error::Decayed || error == sgp4::Error::MeanEccentricityOutOfRange ||
         error == sgp4::Error::MeanMotionBelowZero;
}

ModelFault faultOf(sgp4::Error error) { return {sgp4::messageOf(error), isDecay(error)}; }

double lengthOf(const sgp4::Vec3d& v) { return std::sqrt(dot(v, v)); }

// The classic model's own: below the ground, or beyond its limits.
inline bool classicWithinReach(const LookAngles& angles, const OrbitLimits& limits) {
  // The angles hold a height above the surface and the limits a distance from the earth's centre,
  // hence the radius added. This must agree with classicFaultOf, whose result is dereferenced
  // without a test whenever this is false.
  return angles.heightKm >= 0 && withinLimits(double(angles.heightKm) + double(kEarthRadiusKm), limits);
}

std::optional<ModelFault> classicFaultOf(const LookAngles& angles, const OrbitLimits& limits) {
  if (angles.heightKm < 0) return ModelFault{std::string(kClassicName) + ": the satellite has decayed", true};
  return faultOfDistance(double(angles.heightKm) + double(kEarthRadiusKm), limits, kClassicName);
}

// The classic model's look angles at an instant, or false and the fault
// when they lie beyond its limits (a fixed set without limits: the sun).
inline bool classicAnglesAt(const OrbitModel& orbit, const std::optional<OrbitLimits>& limits, UtcInstant instant,
                            LookAngles& angles, ModelFault& fault) {
  // Written before the check, so after a false return angles holds values beyond the limits.
  angles = classicLookAnglesAt(orbit, instant);
  if (!limits || classicWithinReach(angles, *limits)) return true;
  fault = *classicFaultOf(angles, *limits);
  return false;
}

FailureProbe classicProbe(const OrbitModel& orbit, UtcInstant epoch, const OrbitLimits& limits) {
  FailureProbe probe;
  const std::int64_t epochMillis = epoch.unixMillis;
  // The orbit is captured by value because the scan holding this probe is shared and may outlive
  // the Ephemeris it was made for.
  probe.mayFailFrom = [orbit, epochMillis, limits](std::int64_t from, std::int64_t to) {
    const double fromDays = double(from - epochMillis) / double(kMillisPerDay);
    // Below the ground is the nearer limit.
    const double nearestKm = std::max(limits.nearestKm, double(kEarthRadiusKm));
    const double days = classicReachLeavesDays(orbit, fromDays, nearestKm, limits.farthestKm);
    const std::optional<std::int64_t> at = millisOfDays(epochMillis, days, to);
    // A time before the span is raised to its start.
    return at ? std::optional<std::int64_t>(std::max(*at, from)) : std::nullopt;
  };
  probe.faultAt = [orbit, limits](std::int64_t millis) -> std::optional<ModelFault> {
    try {
      // An OrbitFailure thrown by the model becomes a fault that is not marked as decay.
      return classicFaultOf(classicLookAnglesAt(orbit, UtcInstant{millis}), limits);
    } catch (const OrbitFailure& failure) {
      return ModelFault{failure.what(), false};
    }
  };
  const double revPerDay = double(orbit.meanMotionRadPerDay) / (2 * double(kPi));
  probe.fineStepMillis = closeLookStepMillis(revPerDay, orbit.eccentricity);
  return probe;
}

// The SGP4 scan's coarse look: the orbit's reach (sgp4/orbit_reach.h) on a
// grid of six hours from the epoch, each point compared with the one before
// it, so that what changes fast is seen coming.
class Sgp4Reach {
 public:
  Sgp4Reach(const sgp4::Satellite& satellite, const OrbitLimits& limits)
      : satellite_(satellite), farthestRadii_(limits.farthestKm / sgp4::kEarthRadiusKm) {}

  // Walks the grid points covering the span and returns the start of the first interval whose end
  // is near a limit, but not before `from`. With a span of 7 h to 13 h after the epoch the points
  // are 1 to 3 (6 h, 12 h, 18 h); if 12 h is the first near one, the answer is max(7 h, 6 h) = 7
  // h.
  std::optional<std::int64_t> mayFailFrom(std::int64_t epochMillis, std::int64_t from, std::int64_t to) {
    const std::int64_t firstPoint = (from - epochMillis) / kGridMillis;
    // Rounded up, so that the last point lies at or after the end of the span.
    const std::int64_t lastPoint = (to - epochMillis + kGridMillis - 1) / kGridMillis;
    for (std::int64_t k = firstPoint; k <= lastPoint; ++k) {
      if (near(reachAt(k), reachAt(k - 1)))
        return std::max(from, epochMillis + (k - 1) * kGridMillis);
    }
    return std::nullopt;
  }

 private:
  static constexpr std::int64_t kGridMillis = std::int64_t{6} * 3'600'000;
  // How near a limit counts as near: a margin, and three times the change
  // since the grid point before.
  static constexpr double kRadiusMarginRadii = 0.002;       // about 13 km
  static constexpr double kEccentricityMargin = 1e-5;

  struct Point {
    std::int64_t index = 0;
    sgp4::OrbitReach reach;
  };

  // Keeps two points. k and k - 1 differ in parity and so take different slots, which keeps both
  // references valid while near compares them; moving on to k + 1 replaces only k - 1.
  const sgp4::OrbitReach& reachAt(std::int64_t k) {
    for (const std::optional<Point>& p : points_)
      if (p && p->index == k) return p->reach;
    // k & 1 is 0 or 1 for a negative k as well, where k % 2 could be -1.
    std::optional<Point>& slot = points_[std::size_t(k & 1)];
    // The index becomes minutes since the epoch: k = 1 is 21600000 / 60000 = 360.
    slot = Point{k, sgp4::orbitReachAt(satellite_, double(k) * double(kGridMillis) / 60'000.0, &cursor_)};
    return slot->reach;
  }

  bool near(const sgp4::OrbitReach& r, const sgp4::OrbitReach& before) const {
    // A point that cannot be computed counts as near, which leaves that stretch to the full
    // evaluations.
    if (r.error != sgp4::Error::None || before.error != sgp4::Error::None) return true;
    const auto closeTo = [](double margin, double now, double then, double spare) {
      // A nearest radius falling from 1.030 to 1.022 leaves a margin of 0.022 against 0.002 + 3 *
      // 0.008 = 0.026 and is near; a steady 1.022 is not. Negated so that NaN counts as near.
      return !(margin > spare + 3 * std::fabs(now - then));
    };
    // The limits in turn: the surface at radius 1, the farthest radius, and mean eccentricities of
    // -0.001 and 1.
    return closeTo(r.nearestRadii - 1.0, r.nearestRadii, before.nearestRadii, kRadiusMarginRadii) ||
           closeTo(farthestRadii_ - r.farthestRadii, r.farthestRadii, before.farthestRadii, kRadiusMarginRadii) ||
           closeTo(r.lowestMeanEccentricity + 0.001, r.lowestMeanEccentricity, before.lowestMeanEccentricity,
                   kEccentricityMargin) ||
           closeTo(1.0 - r.highestMeanEccentricity, r.highestMeanEccentricity, before.highestMeanEccentricity,
                   kEccentricityMargin);
  }

  // Only a reference: the satellite has to stay in place for as long as this object is used.
  const sgp4::Satellite& satellite_;
  const double farthestRadii_;
  // Serves the grid points alone; the full evaluations of the probe have their own cursor in
  // State.
  sgp4::ResonanceCursor cursor_;
  std::optional<Point> points_[2];
};

FailureProbe sgp4Probe(const sgp4::Satellite& satellite, UtcInstant epoch, const OrbitLimits& limits,
                       double revPerDay) {
  // Owned jointly by both functions of the probe, so copies of the probe go on with the same
  // cursor and grid points.
  struct State {
    sgp4::Satellite satellite;
    OrbitLimits limits;
    std::int64_t epochMillis;
    sgp4::ResonanceCursor cursor;
    std::unique_ptr<Sgp4Reach> reach;
  };
  const auto state = std::make_shared<State>(State{satellite, limits, epoch.unixMillis, {}, nullptr});
  // Made only once State is in its final place, because Sgp4Reach refers to state->satellite.
  // Built on the parameter, the reference could dangle after this function returns.
  state->reach = std::make_unique<Sgp4Reach>(state->satellite, limits);
  FailureProbe probe;
  probe.mayFailFrom = [state](std::int64_t from, std::int64_t to) {
    return state->reach->mayFailFrom(state->epochMillis, from, to);
  };
  probe.faultAt = [state](std::int64_t millis) -> std::optional<ModelFault> {
    const double minutes = sgp4::minutesSinceEpoch(state->satellite, UtcInstant{millis});
    const sgp4::TemeState s = sgp4::propagate(state->satellite, minutes, &state->cursor);
    if (s.error != sgp4::Error::None) return faultOf(s.error);
    // Measured from the earth's centre, as the limits are.
    return faultOfDistance(lengthOf(s.positionKm), state->limits, kSgp4Name);
  };
  probe.fineStepMillis = closeLookStepMillis(revPerDay, satellite.epoch.eccentricity);
  return probe;
}

UtcInstant sgp4EpochOf(const sgp4::Satellite& s) {
  return {s.epochUnixDay * kMillisPerDay + std::llround(s.epochDayFraction * double(kMillisPerDay))};
}

}  // namespace

Ephemeris Ephemeris::classic(const StationPosition& station, const ElementSet& elements) {
  Ephemeris ephemeris(ClassicModel{computeOrbitModel(station, elements), {}});
  // The limits follow from the period, which is known only after the orbit is computed, so they
  // are filled in inside the finished object.
  ClassicModel& classic = std::get<ClassicModel>(ephemeris.model_);
  const OrbitModel& orbit = classic.orbit;
  // Radians per day become minutes per turn: 15 turns a day give 1440 / 15 = 96.
  const double periodMinutes = 2 * double(kPi) / double(orbit.meanMotionRadPerDay) * 1440;
  classic.limits = orbitLimitsFor(periodMinutes, double(kEarthRadiusKm));
  const UtcInstant epoch = wholeSecondOfDayNumber(DayNumber{orbit.epochWholeDay, orbit.epochDayFraction});
  ephemeris.scan_ = std::make_shared<FailureScan>(epoch, classicProbe(orbit, epoch, *classic.limits));
  return ephemeris;
}

Ephemeris Ephemeris::sun(const StationPosition& station, const ElementSet& elements) {
  // Without limits and without a scan, no distance is tested and no end is looked for.
  return Ephemeris(ClassicModel{computeOrbitModel(station, elements), std::nullopt});
}

Ephemeris Ephemeris::sgp4(const StationPosition& station, std::string_view line1, std::string_view line2) {
  Sgp4Model model;
  model.station = sgp4::stationOnWgs84(station.latitudeDeg, station.longitudeDeg, station.heightM);
  model.ut1MinusUtcS = station.ut1MinusUtcS;
  const sgp4::ElementLinesResult read = sgp4::readElementLines(line1, line2);
  // A refused set still yields an Ephemeris. It carries the reason, has no scan, and evaluate
  // reports that reason for whatever instant is asked.
  if (!read.ok()) {
    model.failure = kSgp4Prefix + read.error;
    return Ephemeris(std::move(model));
  }
  model.meanMotionRevPerDay = float(read.elements.meanMotionRevPerDay);
  const sgp4::InitResult init = sgp4::initialise(read.elements);
  // Satellite and limits are filled in even after this failure, but no scan is made and evaluate
  // stops at the failure before it uses them.
  if (init.error != sgp4::Error::None) model.failure = sgp4::messageOf(init.error);
  model.satellite = init.satellite;
  const double periodMinutes = 2 * sgp4::kPi / model.satellite.epoch.meanMotionRadPerMin;
  model.limits = orbitLimitsFor(periodMinutes, sgp4::kEarthRadiusKm);
  Ephemeris ephemeris(std::move(model));
  // `model` has been moved from, so the rest reads the one inside the ephemeris.
  const Sgp4Model& m = std::get<Sgp4Model>(ephemeris.model_);
  if (m.failure.empty())
    ephemeris.scan_ = std::make_shared<FailureScan>(
        sgp4EpochOf(m.satellite), sgp4Probe(m.satellite, sgp4EpochOf(m.satellite), m.limits,
                                            read.elements.meanMotionRevPerDay));
  return ephemeris;
}

ModelChoice Ephemeris::model() const {
  return std::holds_alternative<ClassicModel>(model_) ? ModelChoice::Classic : ModelChoice::Sgp4;
}

const std::string& Ephemeris::failure() const {
  // Static, so that a reference to an empty text can be returned for the classic model.
  static const std::string none;
  const Sgp4Model* sgp4 = std::get_if<Sgp4Model>(&model_);
  return sgp4 ? sgp4->failure : none;
}

// One evaluation: true with angles filled in, or false with the fault. It does not consult the
// scan, so callers ask for an end of the orbit beforehand.
bool Ephemeris::evaluate(UtcInstant instant, EphemerisCursor* cursor, LookAngles& angles, ModelFault& fault) const {
  if (const ClassicModel* classic = std::get_if<ClassicModel>(&model_))
    return classicAnglesAt(classic->orbit, classic->limits, instant, angles, fault);
  const Sgp4Model& m = std::get<Sgp4Model>(model_);
  if (!m.failure.empty()) {
    fault = {m.failure, false};
    return false;
  }
  const sgp4::EarthFixedState state =
      sgp4::earthFixedAt(m.satellite, instant, cursor ? &cursor->resonance : nullptr, m.ut1MinusUtcS);
  if (state.error != sgp4::Error::None) {
    fault = faultOf(state.error);
    return false;
  }
  const double squareKm2 = dot(state.positionKm, state.positionKm);
  // Compared as squares, so the root is taken only on the way to a fault.
  if (!(squareKm2 >= m.limits.nearestKm * m.limits.nearestKm && squareKm2 <= m.limits.farthestKm * m.limits.farthestKm)) {
    fault = *faultOfDistance(std::sqrt(squareKm2), m.limits, kSgp4Name);
    return false;
  }
  angles = sgp4::lookAnglesFrom(m.satellite, state, m.station);
  return true;
}

ModelLook Ephemeris::at(UtcInstant instant, EphemerisCursor* cursor) const {
  if (const OrbitEnd* end = endAt(instant)) return failedLook(end->reason, end->at, end->decayed);
  ModelLook look;
  ModelFault fault;
  if (evaluate(instant, cursor, look.angles, fault)) return look;
  // A set refused as a whole has no instant of failure.
  if (failure().empty()) return failedLook(std::move(fault.reason), instant, fault.decayed);
  return {{}, failure(), {}, false};
}

ModelLook Ephemeris::atSearchStep(DayNumber start, float offsetDays, EphemerisCursor* cursor) const {
  const std::int64_t offsetMillis = std::llround(double(offsetDays) * double(kMillisPerDay));
  // The cursor keeps the converted start for the steps of one search, and a different start
  // replaces it. Without a cursor the conversion is made on each call.
  if (cursor && !(cursor->searchStart.wholeDay == start.wholeDay && cursor->searchStart.dayFraction == start.dayFraction)) {
    cursor->searchStart = start;
    cursor->searchStartInstant = wholeSecondOfDayNumber(start);
  }
  const UtcInstant instant = plusMillis(cursor ? cursor->searchStartInstant : wholeSecondOfDayNumber(start), offsetMillis);
  const ClassicModel* classic = std::get_if<ClassicModel>(&model_);
  if (!classic) return at(instant, cursor);
  if (const OrbitEnd* end = endAt(instant)) return failedLook(end->reason, end->at, end->decayed);
  // The classic model gets the start and the float offset as they came, not the instant rounded to
  // milliseconds; the instant serves the test for an end and the time of a failure. SGP4 above
  // works from the instant.
  ModelLook look{computeLookAngles(classic->orbit, start, offsetDays), {}, {}, false};
  if (classic->limits && !classicWithinReach(look.angles, *classic->limits)) {
    ModelFault fault = *classicFaultOf(look.angles, *classic->limits);
    return failedLook(std::move(fault.reason), instant, fault.decayed);
  }
  return look;
}

LookAngles Ephemeris::anglesAt(UtcInstant instant, EphemerisCursor* cursor) const {
  // An end of the orbit and a fault at this instant both throw OrbitEndFailure with a time; a set
  // refused as a whole throws a plain OrbitFailure, having no such time.
  if (const OrbitEnd* end = endAt(instant)) throw OrbitEndFailure(*end);
  LookAngles angles;
  ModelFault fault;
  if (evaluate(instant, cursor, angles, fault)) return angles;
  if (!failure().empty()) throw OrbitFailure(failure());
  throw OrbitEndFailure(OrbitEnd{instant, std::move(fault.reason), fault.decayed});
}

std::optional<OrbitEnd> Ephemeris::endBy(UtcInstant instant) const {
  // The sun and refused sets have no scan and so report no end.
  if (!scan_) return std::nullopt;
  const OrbitEnd* end = scan_->endBy(instant);
  return end ? std::optional<OrbitEnd>(*end) : std::nullopt;
}

float Ephemeris::meanMotionRevPerDay() const {
  if (const ClassicModel* classic = std::get_if<ClassicModel>(&model_))
    return float(double(classic->orbit.meanMotionRadPerDay) / (2 * double(kPi)));
  return std::get<Sgp4Model>(model_).meanMotionRevPerDay;
}

ModelChoice modelInUse(ModelChoice choice, std::string_view line1) {
  // An empty first line marks the sun, which the classic model computes whatever the choice.
  return line1.empty() ? ModelChoice::Classic : choice;
}

Ephemeris ephemerisFor(ModelChoice choice, const StationPosition& station, const ElementSet& elements,
                       std::string_view line1, std::string_view line2) {
  if (line1.empty()) return Ephemeris::sun(station, elements);
  if (choice == ModelChoice::Sgp4) return Ephemeris::sgp4(station, line1, line2);
  return Ephemeris::classic(station, elements);
}

std::function<LookAngles(UtcInstant)> lookAtOf(Ephemeris ephemeris) {
  // The classic model, in the pass finders' every step: the model itself,
  // without the choice of model on each call.
  if (const Ephemeris::ClassicModel* classic = std::get_if<Ephemeris::ClassicModel>(&ephemeris.model_))
    return [orbit = classic->orbit, limits = classic->limits, scan = ephemeris.scan_](UtcInstant instant) {
      // Same order and same exceptions as anglesAt, so a change there has to be made here too. The
      // scan is null for the sun.
      if (scan)
        if (const OrbitEnd* end = scan->endBy(instant)) throw OrbitEndFailure(*end);
      LookAngles angles;
      ModelFault fault;
      if (!classicAnglesAt(orbit, limits, instant, angles, fault))
        throw OrbitEndFailure(OrbitEnd{instant, std::move(fault.reason), fault.decayed});
      return angles;
    };
  // Copies of the returned function share this one ephemeris, but each carries its own cursor,
  // which the lambda must be mutable to update.
  const auto shared = std::make_shared<const Ephemeris>(std::move(ephemeris));
  return [shared, cursor = EphemerisCursor{}](UtcInstant instant) mutable {
    return shared->anglesAt(instant, &cursor);
  };
}

}  // namespace ky
