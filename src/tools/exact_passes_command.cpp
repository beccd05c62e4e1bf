// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict passes --exact: the passes found to the second.
#include "tools/exact_passes_command.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "ephemeris/ephemeris.h"
#include "orbit/orbit_failure.h"
#include "passes/schedule.h"
#include "tools/command_messages.h"
#include "tools/command_model.h"
#include "tools/command_sets.h"
#include "tools/doppler_columns.h"
#include "tools/element_epoch.h"
#include "tools/json_output.h"
#include "tools/json_text.h"
#include "tools/output_satellite.h"
#include "tools/pass_table.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

// Finds the coming passes of each loaded satellite, prints them as text, CSV or JSON, then
// explains any shortfall. runExactPassesCommand checks the time range, loads the sets, warns of
// old ones and collects one SatellitePasses per set before it writes to out, so a failed orbit
// leaves no partial table. The output is finished before the lines on err about missing passes,
// and that last step decides between Ok and FewerPasses.
constexpr long long kDefaultPasses = 5;

// The set is held by reference, so the vector it was loaded into must outlive this and must not be
// resized meanwhile.
struct SatellitePasses {
  const NamedElementSet& set;
  OutputSatellite satellite;
  std::vector<FoundPass> passes;
  std::optional<OrbitEnd> orbitEnd;  // where the orbit ended within the search
};

// Needs at least one entry in found: the top-level satellite keys repeat the first one, while the
// satellites list carries the same facts for each.
JsonValue documentOf(const PredictOptions& options, const std::vector<SatellitePasses>& found, UtcInstant start) {
  JsonValue document = JsonValue::object();
  document["format_version"] = kJsonFormatVersion;
  document["satellite"] = found.front().satellite.name;
  addElementEpoch(document, found.front().set, start, commandModelChoice(options));
  document["station"] = stationJson(options.settings);
  document["start_utc"] = utcSecondText(start);
  document["max_days"] = options.maxDays;
  document["min_elevation_deg"] = options.minElevationDeg;
  // Added keys after the ones older scripts read.
  document["catalogue_number"] = catalogueJson(found.front().satellite);
  document["model"] = found.front().satellite.model;
  document["element_file"] = shownElementFile(options);
  JsonValue satellites = JsonValue::array();
  JsonValue passes = JsonValue::array();
  for (const SatellitePasses& each : found) {
    JsonValue item = JsonValue::object();
    item["name"] = each.satellite.name;
    item["catalogue_number"] = catalogueJson(each.satellite);
    item["model"] = each.satellite.model;
    addElementEpoch(item, each.set, start, commandModelChoice(options));
    if (each.orbitEnd) {
      item["orbit_end_utc"] = utcSecondText(each.orbitEnd->at);
      item["orbit_end_reason"] = each.orbitEnd->reason;
      item["decayed"] = each.orbitEnd->decayed;
    }
    satellites.push_back(std::move(item));
    // Looked up per set, outside the pass loop. The passes of all satellites go into one flat
    // list, grouped in the order of the sets and not merged by time.
    const DopplerColumns doppler = dopplerColumnsFor(options, each.set);
    for (const FoundPass& pass : each.passes)
      passes.push_back(passJson(PassTable::Exact, each.satellite, pass, inProgressAt(pass, start), doppler));
  }
  document["satellites"] = std::move(satellites);
  document["passes"] = std::move(passes);
  return document;
}

}  // namespace

int runExactPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  const long long wanted = options.count < 0 ? kDefaultPasses : options.count;
  const UtcInstant start = startInstant(options);
  // Floored to whole milliseconds: half a day gives 43200000. The range check below is written as
  // a negated less-than so that a NaN span is refused as well, and it must come before the span is
  // cast to a 64-bit integer, where too large a value would be undefined.
  const double spanMillis = std::floor(options.maxDays * double(kMillisPerDay));
  // The passes at the ends are followed a day beyond the span.
  if (options.startUnixSeconds - 2LL * 86400 < kFirstSupportedSecond ||
      !(spanMillis < double(kLastSupportedSecond - options.startUnixSeconds - 2LL * 86400) * 1000))
    return failWith(err, ExitStatus::Usage, "the search must stay within the years 1 to 9999");
  int status = 0;
  const std::optional<std::vector<NamedElementSet>> sets = loadCommandSets(options, err, status);
  if (!sets) return status;
  const ModelChoice choice = commandModelChoice(options);
  if (const std::string stale = staleElementsWarning(*sets, start, choice); !stale.empty()) sayWarning(err, stale);

  std::vector<SatellitePasses> found;
  for (const NamedElementSet& set : *sets) {
    // Added before the search, which then fills it through found.back(); found therefore keeps the
    // order of the sets.
    found.push_back({set, outputSatelliteOf(set, choice), {}, std::nullopt});
    try {
      const LookAt lookAt = commandModel(options)(set);
      PassSearchSpan span;
      span.from = start;
      span.to = plusMillis(start, static_cast<std::int64_t>(spanMillis));
      span.minElevationDeg = options.minElevationDeg;
      fitScanToSatellite(span, set.elements, modelInUse(choice, set.line1));
      span.maxPasses = static_cast<std::size_t>(wanted);
      // An orbit that ends within the search comes back as data, together with the passes before
      // it. An OrbitFailure instead ends the whole command, even when other satellites were
      // already searched.
      PassesBeforeEnd passes = findPassesBeforeEnd(lookAt, span);
      found.back().passes = std::move(passes.passes);
      found.back().orbitEnd = std::move(passes.orbitEnd);
    } catch (const OrbitFailure& failure) {
      return failWith(err, ExitStatus::DataError,
                      "orbit computation failed" + (sets->size() > 1 ? " for " + set.name : std::string()) + ": " +
                          failure.what());
    }
  }

  const OutputFormat format = options.format == OutputFormat::Default ? OutputFormat::Text : options.format;
  // These columns serve the headers; the rows take their values from the columns of their own
  // satellite's set.
  const DopplerColumns doppler = dopplerColumnsOf(options);
  if (format == OutputFormat::Json) {
    out << jsonText(documentOf(options, found, start)) << '\n';
  } else {
    // CSV has one header for all satellites, whereas text repeats it under each satellite's
    // heading, with a blank line between the tables.
    if (format == OutputFormat::Csv) out << passHeader(format, PassTable::Exact, doppler);
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (format == OutputFormat::Text) {
        if (i > 0) out << '\n';
        out << satelliteHeading(found[i].satellite) << '\n' << passHeader(format, PassTable::Exact, doppler);
      }
      const DopplerColumns own = dopplerColumnsFor(options, found[i].set);
      for (const FoundPass& pass : found[i].passes)
        out << passRow(format, PassTable::Exact, found[i].satellite, pass, inProgressAt(pass, start), own);
    }
  }
  // A failed write takes precedence over the pass count: its status is returned and the lines
  // below are not printed.
  if (const int written = endOfOutput(out, err); written != 0) return written;

  const std::string span = daysText(options.maxDays) + " days";
  bool fewer = false;
  for (const SatellitePasses& each : found) {
    if (static_cast<long long>(each.passes.size()) >= wanted) continue;
    std::string line = found.size() > 1 ? each.satellite.name + ": " : std::string();
    // Must be tested before the satellite is marked as short: with 5 passes wanted, one unbroken
    // pass is still a full answer and leaves the status at Ok.
    if (each.passes.size() == 1 && isAlwaysUp(each.passes[0])) {
      // The one line of a satellite that never sets is the whole answer.
      line += "above ";
      line += daysText(options.minElevationDeg);
      line += " degrees for the whole ";
      line += span;
      sayInfo(err, line);
      continue;
    }
    fewer = true;
    // Reached only with too few passes, so an orbit that ends after the wanted number was found is
    // not mentioned here. With 2 found of 5 the line closes with "2 of 5 passes before it".
    if (each.orbitEnd) {
      // The passes before the end of the orbit are all there are.
      line += each.orbitEnd->decayed ? "decayed about " : "the orbit ends at ";
      line += utcSecondText(each.orbitEnd->at) + ": " + each.orbitEnd->reason + "; ";
      line += std::to_string(each.passes.size()) + " of " + std::to_string(wanted) + " passes before it";
      sayWarning(err, line);
      continue;
    }
    if (each.passes.empty()) {
      line += "no pass within ";
    } else {
      line += "only ";
      line += std::to_string(each.passes.size());
      line += " of ";
      line += std::to_string(wanted);
      line += " passes within ";
    }
    line += span;
    sayWarning(err, line);
  }
  // One satellite that falls short is enough for FewerPasses, even if the others gave all their
  // passes.
  return exitCode(fewer ? ExitStatus::FewerPasses : ExitStatus::Ok);
}

}  // namespace ky
