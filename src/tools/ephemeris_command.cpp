// ky_pz-predict ephemeris: the look angles as a CSV table, one row per instant.
#include "tools/ephemeris_command.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "orbit/look_angles.h"
#include "orbit/orbit_failure.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"
#include "station/element_reader.h"
#include "tools/command_messages.h"
#include "tools/number_text.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

constexpr long long kDefaultRows = 60;
constexpr long long kBlockRows = 8192;  // about 1 MiB of text
constexpr long long kWorkers = 4;
constexpr char kHeader[] =
    "utc,azimuth_deg,elevation_deg,range_km,range_rate_km_s,doppler_khz,sub_latitude_deg,"
    "sub_longitude_deg,height_km,orbit,mean_anomaly_256\n";

void appendRow(std::string& text, const ClockReading& instant, const LookAngles& a) {
  char row[512];
  char* end = writeUtcText(row, instant);
  for (float value : {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, a.dopplerKHz, a.subLatitudeDeg,
                      a.subLongitudeDeg, a.heightKm, a.orbitNumber, a.meanAnomaly256}) {
    *end++ = ',';
    end = writeNineDigits(end, value);
  }
  *end++ = '\n';
  text.append(row, end);
}

struct Block {
  std::string text;
  std::string failure;  // empty when every row came out
  long long failedRow = 0;
};

// Rows first .. first + count - 1; a failure ends the block at that row.
Block tableBlock(const OrbitModel& model, const StationSettings& settings, long long start, long long step,
                 long long first, long long count) {
  Block block;
  block.text.reserve(std::size_t(count) * 160);
  for (long long row = first; row < first + count; ++row) {
    try {
      // As the clock would read it: whole UTC seconds, no offset.
      const ClockReading reading = clockReadingOf(start + row * step);
      const DayNumber now = dayNumberOf(reading);
      appendRow(block.text, reading, computeLookAngles(model, now, 0, float(settings.downlinkMHz), float(settings.uplinkMHz)));
    } catch (const OrbitFailure& failure) {
      block.failure = failure.what();
      block.failedRow = row;
      break;
    }
  }
  return block;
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
    err << kMessagePrefix << "the table must stay within the years 1 to 9999\n";
    return 2;
  }

  ElementSet elements;
  if (loadElementSet(settings, elements) == LoadResult::NotFound) {
    err << kMessagePrefix << notFoundMessage(settings) << '\n';
    return 2;
  }
  OrbitModel model;
  try {
    model = computeOrbitModel(stationPosition(settings), elements);
  } catch (const OrbitFailure& failure) {
    err << kMessagePrefix << "orbit computation failed for " << elementSetName(settings) << ": " << failure.what()
        << '\n';
    return 2;
  }

  out << kHeader;
  // Large tables are computed block by block on several threads and written
  // in order; the rows do not depend on each other.
  const long long workers = rows >= 4 * kBlockRows ? kWorkers : 1;
  std::vector<Block> blocks(static_cast<std::size_t>(workers));
  for (long long first = 0; first < rows; first += workers * kBlockRows) {
    const auto fill = [&](long long w) {
      const long long from = first + w * kBlockRows;
      blocks[std::size_t(w)] =
          tableBlock(model, settings, start, step, from, std::clamp(rows - from, 0LL, kBlockRows));
    };
    std::vector<std::thread> threads;
    for (long long w = 1; w < workers; ++w) {
      try {
        threads.emplace_back(fill, w);
      } catch (const std::system_error&) {
        fill(w);  // no thread to be had: this one does the block
      }
    }
    fill(0);
    for (std::thread& thread : threads) thread.join();
    for (const Block& block : blocks) {
      out.write(block.text.data(), std::streamsize(block.text.size()));
      if (!out) return endOfOutput(out, err);  // nobody takes the rest
      if (!block.failure.empty()) {
        out.flush();
        err << kMessagePrefix << "orbit computation failed for " << elementSetName(settings) << " at "
            << utcText(start + block.failedRow * step) << ": " << block.failure << '\n';
        return 2;
      }
    }
  }
  return endOfOutput(out, err);
}

}  // namespace ky
