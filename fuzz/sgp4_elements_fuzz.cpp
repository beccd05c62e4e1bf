// SPDX-License-Identifier: GPL-3.0-or-later
// Any two lines through the SGP4 reader and engine: a set is refused with a
// message, or every evaluation gives finite numbers or an error; never a
// crash, a hang or a NaN on the screen.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
  if (init.error == ky::sgp4::Error::None) evaluate(init.satellite);
  return 0;
}
