// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict ephemeris: the look angles as a CSV table, one row per instant.
#include "tools/ephemeris_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "ephemeris/ephemeris.h"
#include "ephemeris/shift_figure.h"
#include "orbit/orbit_failure.h"
#include "orbit/time_base.h"
#include "station/element_reader.h"
#include "tools/command_messages.h"
#include "tools/command_model.h"
#include "tools/command_sets.h"
#include "tools/doppler_columns.h"
#include "tools/element_epoch.h"
#include "tools/json_output.h"
#include "tools/json_text.h"
#include "tools/number_text.h"
#include "tools/output_satellite.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

constexpr long long kDefaultRows = 60;
constexpr long long kBlockRows = 8192;  // about 1 MiB of text
constexpr long long kMostWorkers = 64;
constexpr char kHeader[] =
    "utc,azimuth_deg,elevation_deg,range_km,range_rate_km_s,doppler_khz,sub_latitude_deg,"
    "sub_longitude_deg,height_km,orbit,mean_anomaly_256,satellite,catalogue_number,model";
// The same names, as the keys of a JSON row.
constexpr const char* kKeys[] = {"azimuth_deg",      "elevation_deg",    "range_km",  "range_rate_km_s",
                                 "doppler_khz",      "sub_latitude_deg", "sub_longitude_deg", "height_km",
                                 "orbit",            "mean_anomaly_256"};

// One satellite's table.
struct Table {
  const Ephemeris& ephemeris;
  OutputSatellite satellite;
  std::string csvEnd;  // ",NAME,NUMBER,MODEL"
  std::string elementSetName;
  DopplerColumns doppler;
  ShiftFigure figure = ShiftFigure::Classic;  // of doppler_khz, the model's own

  float dopplerKHz(const LookAngles& a) const { return shownShiftKHz(doppler.plan, a.rangeRateKmS, figure); }
};

// The sub-satellite longitude as scripts and maps take it, east positive
// from -180 to 180 (the models give 0 to 360, as the tracking screen shows).
float signedLongitude(float degrees) { return degrees > 180 ? float(double(degrees) - 360.0) : degrees; }

// The instant of a row as the clock would read it, with its milliseconds
// when the start has them.
std::string rowStamp(long long second, int millis) {
  if (millis != 0) return utcMillisText(second, millis);
  char buffer[40];
  return std::string(buffer, writeUtcText(buffer, clockReadingOf(second)));
}

void appendCsvRow(std::string& text, const Table& table, long long second, int millis, const LookAngles& a) {
  char buffer[512];
  char* end = buffer;
  const std::string stamp = rowStamp(second, millis);
  end = std::copy(stamp.begin(), stamp.end(), end);
  for (const float value : {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, table.dopplerKHz(a),
                            a.subLatitudeDeg, signedLongitude(a.subLongitudeDeg), a.heightKm, a.orbitNumber,
                            a.meanAnomaly256}) {
    *end++ = ',';
    end = writeNineDigits(end, value);
  }
  text.append(buffer, end);
  text += table.csvEnd;
  appendDopplerValues(text, table.doppler, a.rangeRateKmS);
  text += '\n';
}

// One JSON row: the keys in their order, the values filled in per row (a
// row object made once per block saves the allocations of its keys).
class JsonRows {
 public:
  explicit JsonRows(const Table& table) : table_(table) {
    row_["utc"] = "";
    for (const char* key : kKeys) row_[key] = 0.0;
    row_["satellite"] = table.satellite.name;
    row_["catalogue_number"] = catalogueJson(table.satellite);
    row_["model"] = table.satellite.model;
    setDopplerValues(row_, table.doppler, 0.0);
  }

  // The row after a comma: the writer drops the document's first.
  void append(std::string& text, long long second, int millis, const LookAngles& a) {
    auto item = row_.begin();
    *item++ = rowStamp(second, millis);
    for (const float value : {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, table_.dopplerKHz(a),
                              a.subLatitudeDeg, signedLongitude(a.subLongitudeDeg), a.heightKm, a.orbitNumber,
                              a.meanAnomaly256})
      *item++ = double(value);
    setDopplerValues(row_, table_.doppler, a.rangeRateKmS);
    text += ',';
    text += jsonText(row_);
  }

 private:
  const Table& table_;
  JsonValue row_ = JsonValue::object();
};

// Where a satellite's rows stopped: the end of its orbit, or the instant of
// a row its model failed at.
struct RowsStopped {
  long long row = 0;
  OrbitEnd end;           // at the end of the orbit, or at the row when not `orbitEnded`
  bool orbitEnded = false;
};

struct Block {
  std::string text;
  std::optional<RowsStopped> stopped;  // none when every row came out
};

// Rows first .. first + count - 1; a failure ends the block at that row.
Block tableBlock(const Table& table, const PredictOptions& options, bool json, long long first, long long count) {
  Block block;
  block.text.reserve(std::size_t(count) * (json ? 400 : 200));
  std::optional<JsonRows> jsonRows;
  if (json) jsonRows.emplace(table);
  EphemerisCursor cursor;  // the rows are in time order
  for (long long row = first; row < first + count; ++row) {
    // At a whole second as the clock would read it.
    const long long second = options.startUnixSeconds + row * options.stepSeconds;
    const UtcInstant instant = plusMillis(instantOfUnixSeconds(second), options.startMillis);
    ModelLook look;
    try {
      look = table.ephemeris.at(instant, &cursor);
    } catch (const OrbitFailure& failure) {
      look.failure = failure.what();  // the classic model's arithmetic failed at this instant
    }
    if (!look.ok()) {
      // A set refused as a whole is refused before any row.
      const bool ended = look.failedAt.has_value();
      block.stopped = RowsStopped{row, OrbitEnd{look.failedAt.value_or(instant), look.failure, look.decayed}, ended};
      break;
    }
    if (json) jsonRows->append(block.text, second, options.startMillis, look.angles);
    else appendCsvRow(block.text, table, second, options.startMillis, look.angles);
  }
  return block;
}

std::string elementSetName(const std::string& asked, const PredictOptions& options) {
  if (isSunName(asked)) return "the sun (" + asked + ")";
  return "element set " + asked + " in " + shownElementFile(options);
}

JsonValue satelliteJson(const NamedElementSet& set, const OutputSatellite& satellite, UtcInstant at,
                        ModelChoice choice) {
  JsonValue item = JsonValue::object();
  item["name"] = satellite.name;
  item["catalogue_number"] = catalogueJson(satellite);
  item["model"] = satellite.model;
  addElementEpoch(item, set, at, choice);
  return item;
}

// The document up to the opening of its list of rows: every key but the rows
// as nlohmann writes them, the rows (last) cut off after their "[".
std::string jsonHead(const PredictOptions& options, const std::vector<NamedElementSet>& sets,
                     const std::vector<OutputSatellite>& satellites, UtcInstant at) {
  JsonValue document = JsonValue::object();
  document["format_version"] = kJsonFormatVersion;
  document["satellite"] = satellites.front().name;
  addElementEpoch(document, sets.front(), at, commandModelChoice(options));
  document["station"] = stationJson(options.settings);
  // Added keys after the ones older scripts read.
  document["catalogue_number"] = catalogueJson(satellites.front());
  document["model"] = satellites.front().model;
  document["element_file"] = shownElementFile(options);
  JsonValue list = JsonValue::array();
  for (std::size_t i = 0; i < sets.size(); ++i)
    list.push_back(satelliteJson(sets[i], satellites[i], at, commandModelChoice(options)));
  document["satellites"] = std::move(list);
  document["rows"] = JsonValue::array();
  std::string text = jsonText(document);
  return text.substr(0, text.size() - 2);  // "...,"rows":[" without "]}"
}

// Where a satellite's rows stop, as an entry of the document's orbit_ends.
JsonValue orbitEndJson(const OutputSatellite& satellite, const OrbitEnd& end) {
  JsonValue item = JsonValue::object();
  item["name"] = satellite.name;
  item["catalogue_number"] = catalogueJson(satellite);
  item["orbit_end_utc"] = utcSecondText(end.at);
  item["orbit_end_reason"] = end.reason;
  item["decayed"] = end.decayed;
  return item;
}

// The document after its last row: the list of rows closed, then where the
// rows of each satellite stopped, when any did.
std::string jsonTail(const JsonValue& ends) {
  if (ends.empty()) return "]}\n";
  JsonValue tail = JsonValue::object();
  tail["orbit_ends"] = ends;
  return "]," + jsonText(tail).substr(1) + "\n";  // {"orbit_ends":[...]} without its "{"
}

}  // namespace

int runEphemerisCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  const long long rows = options.count < 0 ? kDefaultRows : options.count;
  const long long step = options.stepSeconds;
  const long long start = options.startUnixSeconds;
  if (start < kFirstSupportedSecond || start > kLastSupportedSecond ||
      (rows > 1 && step > (kLastSupportedSecond - start) / (rows - 1)))
    return failWith(err, ExitStatus::Usage, "the table must stay within the years 1 to 9999");

  int status = 0;
  const std::optional<std::vector<NamedElementSet>> sets = loadCommandSets(options, err, status);
  if (!sets) return status;
  const std::vector<std::string> asked = satellitesAskedFor(options);
  const ModelChoice choice = commandModelChoice(options);
  std::vector<Ephemeris> models;
  std::vector<OutputSatellite> satellites;
  for (std::size_t i = 0; i < sets->size(); ++i) {
    const NamedElementSet& set = (*sets)[i];
    Result<Ephemeris> model = commandEphemeris(options, set);
    if (!model)
      return failWith(err, ExitStatus::DataError,
                      "orbit computation failed for " + elementSetName(asked[i], options) + ": " + model.failure->what);
    models.push_back(std::move(*model.value));
    satellites.push_back(outputSatelliteOf(set, choice));
  }

  const UtcInstant firstInstant = startInstant(options);
  if (const std::string stale = staleElementsWarning(*sets, firstInstant, choice); !stale.empty())
    sayWarning(err, stale);
  const bool json = options.format == OutputFormat::Json;
  if (json) out << jsonHead(options, *sets, satellites, firstInstant);
  else out << kHeader << dopplerColumnNames(dopplerColumnsOf(options)) << '\n';
  // Large tables are computed block by block on several threads and written
  // in order; the rows do not depend on each other.
  const long long workers =
      rows >= 4 * kBlockRows ? std::clamp(static_cast<long long>(options.threads), 1LL, kMostWorkers) : 1;
  std::vector<Block> blocks(static_cast<std::size_t>(workers));
  bool rowWritten = false;  // the JSON rows after the first begin with a comma
  bool anyStopped = false;
  JsonValue ends = JsonValue::array();  // where the satellites' rows stopped, for JSON
  for (std::size_t s = 0; s < sets->size(); ++s) {
    const Table table{models[s],
                      satellites[s],
                      "," + csvField(satellites[s].name) + "," + catalogueText(satellites[s]) + "," +
                          csvField(satellites[s].model),
                      elementSetName(asked[s], options),
                      dopplerColumnsFor(options, (*sets)[s]),
                      shiftFigureOf(models[s].model())};
    // One satellite's end stops its rows, not the others'.
    std::optional<RowsStopped> stopped;
    for (long long first = 0; first < rows && !stopped; first += workers * kBlockRows) {
      const auto fill = [&](long long w) {
        const long long from = first + w * kBlockRows;
        blocks[std::size_t(w)] = tableBlock(table, options, json, from, std::clamp(rows - from, 0LL, kBlockRows));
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
        const std::size_t skip = json && !rowWritten && !block.text.empty() ? 1 : 0;
        out.write(block.text.data() + skip, std::streamsize(block.text.size() - skip));
        rowWritten = rowWritten || !block.text.empty();
        if (!out) return endOfOutput(out, err);  // nobody takes the rest
        if (block.stopped) {
          stopped = block.stopped;
          break;
        }
      }
    }
    if (!stopped) continue;
    anyStopped = true;
    out.flush();  // the rows before the line that says why they stop
    if (stopped->orbitEnded)
      sayError(err, "the orbit of " + table.elementSetName + " ends at " + utcSecondText(stopped->end.at) + ": " +
                        stopped->end.reason);
    else
      sayError(err, "orbit computation failed for " + table.elementSetName + " at " +
                        utcText(start + stopped->row * step) + ": " + stopped->end.reason);
    if (json) ends.push_back(orbitEndJson(satellites[s], stopped->end));
  }
  if (json) out << jsonTail(ends);
  if (const int written = endOfOutput(out, err); written != 0) return written;
  return exitCode(anyStopped ? ExitStatus::DataError : ExitStatus::Ok);
}

}  // namespace ky
