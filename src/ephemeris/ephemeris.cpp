// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/ephemeris.h"

#include <cmath>
#include <memory>

#include "orbit/instant_look_angles.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_failure.h"
#include "sgp4/element_lines.h"
#include "sgp4/sgp4_look_angles.h"

namespace ky {

namespace {

constexpr const char* kSgp4Prefix = "SGP4: ";

}  // namespace

Ephemeris Ephemeris::classic(const StationPosition& station, const ElementSet& elements) {
  return Ephemeris(computeOrbitModel(station, elements));
}

Ephemeris Ephemeris::sgp4(const StationPosition& station, std::string_view line1, std::string_view line2) {
  Sgp4Model model;
  model.station = sgp4::stationOnWgs84(station.latitudeDeg, station.longitudeDeg, station.heightM);
  const sgp4::ElementLinesResult read = sgp4::readElementLines(line1, line2);
  if (!read.ok()) {
    model.failure = kSgp4Prefix + read.error;
    return Ephemeris(std::move(model));
  }
  model.meanMotionRevPerDay = float(read.elements.meanMotionRevPerDay);
  const sgp4::InitResult init = sgp4::initialise(read.elements);
  if (init.error != sgp4::Error::None) model.failure = sgp4::messageOf(init.error);
  model.satellite = init.satellite;
  return Ephemeris(std::move(model));
}

ModelChoice Ephemeris::model() const {
  return std::holds_alternative<OrbitModel>(model_) ? ModelChoice::Classic : ModelChoice::Sgp4;
}

const std::string& Ephemeris::failure() const {
  static const std::string none;
  const Sgp4Model* sgp4 = std::get_if<Sgp4Model>(&model_);
  return sgp4 ? sgp4->failure : none;
}

ModelLook Ephemeris::sgp4At(UtcInstant instant, sgp4::ResonanceCursor* cursor) const {
  const Sgp4Model& m = std::get<Sgp4Model>(model_);
  if (!m.failure.empty()) return {{}, m.failure};
  const sgp4::LookResult look = sgp4::lookAnglesAt(m.satellite, m.station, instant, cursor);
  if (look.error != sgp4::Error::None) return {{}, sgp4::messageOf(look.error)};
  return {look.angles, {}};
}

ModelLook Ephemeris::at(UtcInstant instant) const {
  if (const OrbitModel* classic = std::get_if<OrbitModel>(&model_)) return {classicLookAnglesAt(*classic, instant), {}};
  return sgp4At(instant, nullptr);
}

ModelLook Ephemeris::atSearchStep(DayNumber start, float offsetDays) const {
  if (const OrbitModel* classic = std::get_if<OrbitModel>(&model_))
    return {computeLookAngles(*classic, start, offsetDays), {}};
  const std::int64_t offsetMillis = std::llround(double(offsetDays) * double(kMillisPerDay));
  return sgp4At(plusMillis(wholeSecondOfDayNumber(start), offsetMillis), nullptr);
}

LookAngles Ephemeris::anglesAt(UtcInstant instant) const {
  ModelLook look = at(instant);
  if (!look.ok()) throw OrbitFailure(look.failure);
  return look.angles;
}

float Ephemeris::meanMotionRevPerDay() const {
  if (const OrbitModel* classic = std::get_if<OrbitModel>(&model_))
    return float(double(classic->meanMotionRadPerDay) / (2 * double(kPi)));
  return std::get<Sgp4Model>(model_).meanMotionRevPerDay;
}

ModelChoice modelInUse(ModelChoice choice, std::string_view line1) {
  return line1.empty() ? ModelChoice::Classic : choice;
}

Ephemeris ephemerisFor(ModelChoice choice, const StationPosition& station, const ElementSet& elements,
                       std::string_view line1, std::string_view line2) {
  if (modelInUse(choice, line1) == ModelChoice::Sgp4) return Ephemeris::sgp4(station, line1, line2);
  return Ephemeris::classic(station, elements);
}

std::function<LookAngles(UtcInstant)> lookAtOf(Ephemeris ephemeris) {
  if (const OrbitModel* classic = std::get_if<OrbitModel>(&ephemeris.model_))
    return [model = *classic](UtcInstant instant) { return classicLookAnglesAt(model, instant); };
  const auto shared = std::make_shared<const Ephemeris>(std::move(ephemeris));
  return [shared, cursor = sgp4::ResonanceCursor{}](UtcInstant instant) mutable {
    ModelLook look = shared->sgp4At(instant, &cursor);
    if (!look.ok()) throw OrbitFailure(look.failure);
    return look.angles;
  };
}

}  // namespace ky
