// SPDX-License-Identifier: GPL-3.0-or-later
// Any two lines through the SGP4 reader and engine: a set is refused with a
// message, or every evaluation gives finite numbers or an error; never a
// crash, a hang or a NaN on the screen. The same lines (their checksums made
// right) through the model in use, whose search for the end of the orbit
// must end and give one end: an instant after it fails with that end.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <string>

#include "elements/two_line_format.h"
#include "ephemeris/ephemeris.h"
#include "sgp4/checksum_bypass.h"
#include "sgp4/sgp4_look_angles.h"

namespace {

void evaluate(const ky::sgp4::Satellite& s) {
  static const ky::sgp4::Station station = ky::sgp4::stationOnWgs84(65.05, 25.5, 10);
  ky::sgp4::ResonanceCursor cursor;
  for (double days : {0.0, 0.3, 2.0, 30.0, -1.0}) {
    const ky::UtcInstant at{s.epochUnixDay * ky::kMillisPerDay + std::int64_t(days * double(ky::kMillisPerDay))};
    const ky::sgp4::LookResult r = ky::sgp4::lookAnglesAt(s, station, at, &cursor);
    if (r.error != ky::sgp4::Error::None) continue;
    const ky::LookAngles& a = r.angles;
    for (float v : {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, a.subLatitudeDeg,
                    a.subLongitudeDeg, a.heightKm, a.orbitNumber, a.meanAnomaly256})
      if (!std::isfinite(v)) std::abort();
  }
}

// The line with its checksum made right, when it reaches the column.
std::string withChecksum(std::string_view line) {
  std::string out(line);
  if (out.size() >= ky::kChecksumColumn) out[ky::kChecksumColumn - 1] = char('0' + ky::elementLineChecksum(out));
  return out;
}

void evaluateModelInUse(std::string_view line1, std::string_view line2, const ky::sgp4::Satellite& s) {
  const ky::Ephemeris ephemeris =
      ky::Ephemeris::sgp4({65.05f, 25.5f, 10}, withChecksum(line1), withChecksum(line2));
  if (!ephemeris.failure().empty()) return;
  // The epoch to the millisecond: the end is looked for from it on.
  const ky::UtcInstant epoch{s.epochUnixDay * ky::kMillisPerDay +
                             std::int64_t(std::ceil(s.epochDayFraction * double(ky::kMillisPerDay)))};
  std::optional<ky::UtcInstant> end;
  for (double days : {0.5, 3.0, 20.0}) {
    const ky::ModelLook look =
        ephemeris.at(ky::plusMillis(epoch, std::int64_t(days * double(ky::kMillisPerDay))));
    if (end && look.failedAt != end) std::abort();  // an ended orbit stays ended, at the same instant
    if (!look.ok() && look.failedAt && look.failedAt->unixMillis >= epoch.unixMillis) end = look.failedAt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t end = text.find('\n');
  const std::string_view line1 = text.substr(0, end);
  const std::string_view line2 = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  // Past the checksums, so that the fuzzer reaches the engine with any digits.
  const ky::sgp4::ElementLinesResult read = ky::sgp4::readElementLinesPastChecksums(line1, line2);
  if (!read.ok()) {
    if (read.error.find('\n') != std::string::npos) std::abort();  // one line for the status row
    return 0;
  }
  const ky::sgp4::InitResult init = ky::sgp4::initialise(read.elements);
  if (init.error == ky::sgp4::Error::None) {
    evaluate(init.satellite);
    evaluateModelInUse(line1, line2, init.satellite);
  }
  return 0;
}
