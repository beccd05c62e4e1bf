// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict ephemeris: the look angles as a CSV table, one row per instant.
#include "tools/ephemeris_command.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "ephemeris/ephemeris.h"
#include "orbit/orbit_failure.h"
#include "orbit/time_base.h"
#include "station/element_reader.h"
#include "station/element_sets.h"
#include "tools/command_messages.h"
#include "tools/command_model.h"
#include "tools/element_epoch.h"
#include "tools/exit_status.h"
#include "tools/json_text.h"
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
// The same names, as the keys of a JSON row.
constexpr const char* kKeys[] = {"azimuth_deg",      "elevation_deg",    "range_km",  "range_rate_km_s",
                                 "doppler_khz",      "sub_latitude_deg", "sub_longitude_deg", "height_km",
                                 "orbit",            "mean_anomaly_256"};

// One row: the instant as the clock would read it (with its milliseconds
// when the start has them), then the values, as CSV or as a JSON object
// (after a comma but for the first row).
void appendRow(std::string& text, bool json, long long row, long long second, int millis, const LookAngles& a) {
  char buffer[768];
  char* end = buffer;
  if (json) {
    if (row > 0) *end++ = ',';
    end = std::copy_n("{\"utc\":\"", 8, end);
  }
  if (millis == 0) {
    end = writeUtcText(end, clockReadingOf(second));
  } else {
    const std::string stamp = utcMillisText(second, millis);
    end = std::copy(stamp.begin(), stamp.end(), end);
  }
  if (json) *end++ = '"';
  const float values[] = {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, a.dopplerKHz, a.subLatitudeDeg,
                          a.subLongitudeDeg, a.heightKm, a.orbitNumber, a.meanAnomaly256};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    *end++ = ',';
    if (json) {
      *end++ = '"';
      end = std::copy(kKeys[i], kKeys[i] + std::strlen(kKeys[i]), end);
      end = std::copy_n("\":", 2, end);
    }
    end = writeNineDigits(end, values[i]);
  }
  *end++ = json ? '}' : '\n';
  text.append(buffer, end);
}

struct Block {
  std::string text;
  std::string failure;  // empty when every row came out
  long long failedRow = 0;
  std::optional<UtcInstant> orbitEnd;  // where the orbit ended, when that stopped the rows
};

// Rows first .. first + count - 1; a failure ends the block at that row.
Block tableBlock(const Ephemeris& ephemeris, const PredictOptions& options, bool json, long long first,
                 long long count) {
  const StationSettings& settings = options.settings;
  Block block;
  block.text.reserve(std::size_t(count) * (json ? 320 : 160));
  EphemerisCursor cursor;  // the rows are in time order
  for (long long row = first; row < first + count; ++row) {
    try {
      // At a whole second as the clock would read it.
      const long long second = options.startUnixSeconds + row * options.stepSeconds;
      const UtcInstant instant = plusMillis(instantOfUnixSeconds(second), options.startMillis);
      appendRow(block.text, json, row, second, options.startMillis,
                ephemeris.anglesAt(instant, settings.downlinkMHz, settings.uplinkMHz, &cursor));
    } catch (const OrbitEndFailure& failure) {
      block.failure = failure.what();
      block.failedRow = row;
      block.orbitEnd = failure.end.at;
      break;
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

  const std::optional<NamedElementSet> set = loadCommandSet(settings, err);
  if (!set) return 2;
  std::optional<Ephemeris> model;
  try {
    model = ephemerisFor(commandModelChoice(options), stationPosition(settings), *set);
    if (!model->failure().empty()) throw OrbitFailure(model->failure());
  } catch (const OrbitFailure& failure) {
    err << kMessagePrefix << "orbit computation failed for " << elementSetName(settings) << ": " << failure.what()
        << '\n';
    return 2;
  }
  const Ephemeris& ephemeris = *model;

  const UtcInstant firstInstant = startInstant(options);
  if (const std::string stale = staleElementsWarning({*set}, firstInstant, commandModelChoice(options)); !stale.empty())
    err << kMessagePrefix << stale << '\n';
  const bool json = options.format == OutputFormat::Json;
  if (json)
    out << "{\"satellite\":" << jsonString(set->name) << ',' << jsonElementEpoch(*set, firstInstant, commandModelChoice(options)) << ','
        << jsonStation(settings) << ",\"rows\":[";
  else
    out << kHeader;
  // Large tables are computed block by block on several threads and written
  // in order; the rows do not depend on each other.
  const long long workers = rows >= 4 * kBlockRows ? kWorkers : 1;
  std::vector<Block> blocks(static_cast<std::size_t>(workers));
  for (long long first = 0; first < rows; first += workers * kBlockRows) {
    const auto fill = [&](long long w) {
      const long long from = first + w * kBlockRows;
      blocks[std::size_t(w)] = tableBlock(ephemeris, options, json, from, std::clamp(rows - from, 0LL, kBlockRows));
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
        if (block.orbitEnd)
          err << kMessagePrefix << "the orbit of " << elementSetName(settings) << " ends at "
              << utcSecondText(*block.orbitEnd) << ": " << block.failure << '\n';
        else
          err << kMessagePrefix << "orbit computation failed for " << elementSetName(settings) << " at "
              << utcText(start + block.failedRow * step) << ": " << block.failure << '\n';
        return exitCode(ExitStatus::DataError);
      }
    }
  }
  if (json) out << "]}\n";
  return endOfOutput(out, err);
}

}  // namespace ky
