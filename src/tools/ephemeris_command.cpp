// ky_pz-predict ephemeris: the look angles as a CSV table, one row per instant.
#include <charconv>
#include <ostream>
#include <string>

#include "orbit/look_angles.h"
#include "orbit/orbit_failure.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "shell/element_reader.h"
#include "tools/commands.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

constexpr long long kDefaultRows = 60;
constexpr std::size_t kChunkBytes = 1 << 20;

// Nine significant digits: enough for every 32-bit value to read back exactly.
void appendNumber(std::string& text, float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 9).ptr;
  text.append(digits, end);
}

void appendRow(std::string& text, long long unixSeconds, const LookAngles& a) {
  appendUtcText(text, unixSeconds);
  for (float value : {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, a.dopplerKHz, a.subLatitudeDeg,
                      a.subLongitudeDeg, a.heightKm, a.orbitNumber, a.meanAnomaly256}) {
    text.push_back(',');
    appendNumber(text, value);
  }
  text.push_back('\n');
}

std::string elementSetName(const StationSettings& settings) {
  if (isSunName(settings.satelliteName)) return "the sun (" + settings.satelliteName + ")";
  return "element set " + settings.satelliteName + " in " + settings.elementFileName;
}

}  // namespace

int runEphemerisCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  const StationSettings& settings = options.settings;
  const long long rows = options.count < 0 ? kDefaultRows : options.count;
  const long long step = options.stepSeconds;
  const long long start = options.startUnixSeconds;
  if (start < kFirstSupportedSecond || start > kLastSupportedSecond ||
      (rows > 1 && step > (kLastSupportedSecond - start) / (rows - 1))) {
    err << "the table must stay within the years 1 to 9999\n";
    return 2;
  }

  ElementSet elements;
  if (loadElementSet(settings, elements) == LoadResult::NotFound) {
    err << "Kepler data not found: " << settings.satelliteName << " in " << settings.elementFileName << '\n';
    return 2;
  }
  OrbitModel model;
  try {
    model = computeOrbitModel(settings, elements);
  } catch (const OrbitFailure& failure) {
    err << "orbit computation failed for " << elementSetName(settings) << ": " << failure.what() << '\n';
    return 2;
  }

  std::string text =
      "utc,azimuth_deg,elevation_deg,range_km,range_rate_km_s,doppler_khz,sub_latitude_deg,"
      "sub_longitude_deg,height_km,orbit,mean_anomaly_256\n";
  text.reserve(kChunkBytes + 4096);
  for (long long row = 0; row < rows; ++row) {
    const long long instant = start + row * step;
    try {
      // As the clock would read it: whole UTC seconds, no offset.
      const DayNumber now = dayNumberOf(clockReadingOf(instant));
      appendRow(text, instant, computeLookAngles(model, now, 0, settings.downlinkMHz, settings.uplinkMHz));
    } catch (const OrbitFailure& failure) {
      out << text;
      out.flush();
      err << "orbit computation failed for " << elementSetName(settings) << " at " << utcText(instant) << ": "
          << failure.what() << '\n';
      return 2;
    }
    if (text.size() >= kChunkBytes) {
      out.write(text.data(), std::streamsize(text.size()));
      text.clear();
    }
  }
  out.write(text.data(), std::streamsize(text.size()));
  out.flush();
  if (!out) {
    err << "the table could not be written\n";
    return 2;
  }
  return 0;
}

}  // namespace ky
