// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict passes --exact: the passes found to the second.
#include "tools/exact_passes_command.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "ephemeris/ephemeris.h"
#include "orbit/orbit_failure.h"
#include "passes/schedule.h"
#include "station/element_sets.h"
#include "tools/command_messages.h"
#include "tools/command_model.h"
#include "tools/element_epoch.h"
#include "tools/exit_status.h"
#include "tools/json_text.h"
#include "tools/pass_table.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

constexpr long long kDefaultPasses = 5;

}  // namespace

int runExactPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  const StationSettings& settings = options.settings;
  const long long wanted = options.count < 0 ? kDefaultPasses : options.count;
  const UtcInstant start = startInstant(options);
  const double spanMillis = std::floor(options.maxDays * double(kMillisPerDay));
  // The passes at the ends are followed a day beyond the span.
  if (options.startUnixSeconds - 2 * 86400 < kFirstSupportedSecond ||
      !(spanMillis < double(kLastSupportedSecond - options.startUnixSeconds - 2 * 86400) * 1000)) {
    err << kMessagePrefix << "the search must stay within the years 1 to 9999\n";
    return 2;
  }
  const std::optional<NamedElementSet> set = loadCommandSet(settings, err);
  if (!set) return 2;
  std::vector<FoundPass> passes;
  std::optional<OrbitEnd> orbitEnd;
  try {
    const LookAt lookAt = commandModel(options)(*set);
    PassSearchSpan span;
    span.from = start;
    span.to = plusMillis(start, static_cast<std::int64_t>(spanMillis));
    span.minElevationDeg = options.minElevationDeg;
    fitScanToSatellite(span, set->elements, modelInUse(commandModelChoice(options), set->line1));
    span.maxPasses = static_cast<std::size_t>(wanted);
    if (const std::string stale = staleElementsWarning({*set}, start, commandModelChoice(options)); !stale.empty())
      err << kMessagePrefix << stale << '\n';
    PassesBeforeEnd found = findPassesBeforeEnd(lookAt, span);
    passes = std::move(found.passes);
    orbitEnd = std::move(found.orbitEnd);
  } catch (const OrbitFailure& failure) {
    err << kMessagePrefix << "orbit computation failed: " << failure.what() << '\n';
    return 2;
  }

  const OutputFormat format = options.format == OutputFormat::Default ? OutputFormat::Text : options.format;
  if (format == OutputFormat::Json) {
    out << "{\"satellite\":" << jsonString(set->name) << ',' << jsonElementEpoch(*set, start, commandModelChoice(options)) << ','
        << jsonStation(settings) << ",\"start_utc\":" << jsonString(utcSecondText(start))
        << ",\"max_days\":" << daysText(options.maxDays)
        << ",\"min_elevation_deg\":" << jsonNumber(options.minElevationDeg, 2) << ",\"passes\":[";
    for (std::size_t i = 0; i < passes.size(); ++i)
      out << (i > 0 ? "," : "") << passRow(format, false, {}, passes[i], inProgressAt(passes[i], start));
    out << "]}\n";
  } else {
    out << passHeader(format, false);
    for (const FoundPass& pass : passes) out << passRow(format, false, {}, pass, inProgressAt(pass, start));
  }
  if (endOfOutput(out, err) != 0) return 2;
  if (static_cast<long long>(passes.size()) >= wanted) return 0;
  if (orbitEnd) {
    // The passes before the end of the orbit are all there are.
    err << kMessagePrefix << (orbitEnd->decayed ? "decayed about " : "the orbit ends at ")
        << utcSecondText(orbitEnd->at) << ": " << orbitEnd->reason << "; " << passes.size() << " of " << wanted
        << " passes before it\n";
    return exitCode(ExitStatus::FewerPasses);
  }
  const std::string span = daysText(options.maxDays) + " days";
  if (passes.size() == 1 && isAlwaysUp(passes[0]))
    err << kMessagePrefix << "above " << options.minElevationDeg << " degrees for the whole " << span << '\n';
  else if (passes.empty())
    err << kMessagePrefix << "no pass within " << span << '\n';
  else
    err << kMessagePrefix << "only " << passes.size() << " of " << wanted << " passes within " << span << '\n';
  return 1;
}

}  // namespace ky
