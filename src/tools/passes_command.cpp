// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict passes: the next-pass search of the F6 screen, printed as text.
#include "tools/passes_command.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "ephemeris/ephemeris.h"
#include "orbit/orbit_failure.h"
#include "orbit/time_base.h"
#include "passes/pass_step.h"
#include "tools/command_messages.h"
#include "tools/command_model.h"
#include "tools/command_sets.h"
#include "tools/element_epoch.h"
#include "tools/output_satellite.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

// YYYY-MM-DDThh:mmZ: the instant `offsetDays` after `start`, to the nearest
// minute. The offset is the one the line's position was evaluated at, so the
// stamp follows the 32-bit sum of steps just as the evaluation does.
std::string minuteText(long long start, float offsetDays) {
  const double minutes = std::floor((double(start) + double(offsetDays) * 86400.0) / 60.0 + 0.5);
  return utcText(static_cast<long long>(minutes) * 60).substr(0, 16) + "Z";
}

// What the search of one satellite printed.
struct Report {
  long long lines = 0;
  bool alwaysUp = false;  // no step of the span was below the horizon
  std::optional<ModelLook> ended;  // the step at which the orbit had ended
};

// "decayed about 2026-07-05T14:10Z: why" of the step at which the orbit had
// ended: the minute the end falls in.
std::string orbitEndText(const ModelLook& ended) {
  const long long second = wholeUnixSecondOf(*ended.failedAt);
  const long long minute = second - ((second % 60) + 60) % 60;
  return std::string(ended.decayed ? "decayed" : "the orbit ends") + " about " + utcText(minute).substr(0, 16) +
         "Z: " + ended.failure;
}

Report reportPasses(const PredictOptions& options, const NamedElementSet& set, long long lineLimit,
                    long long lastStep, std::ostream& out) {
  const StationSettings& settings = options.settings;
  const long long start = options.startUnixSeconds;
  Report report;
  const Ephemeris ephemeris = ephemerisFor(commandModelChoice(options), stationPosition(settings), set);
  if (!ephemeris.failure().empty()) throw OrbitFailure(ephemeris.failure());
  const DayNumber startDay = dayNumberOf(clockReadingOf(start));
  SearchState state;
  startSearch(state);
  float previousOffsetDays = 0;
  long long step = 0;
  EphemerisCursor cursor;
  for (; step <= lastStep && report.lines < lineLimit && out; ++step) {
    const float offsetDays = state.offsetDays;
    ModelLook look = ephemeris.atSearchStep(startDay, offsetDays, &cursor);
    if (!look.ok() && look.failedAt) {
      report.ended = std::move(look);
      return report;
    }
    if (!look.ok()) throw OrbitFailure(look.failure);
    const StepOutcome outcome = searchStep(state, look.angles, static_cast<int>(std::min(lineLimit, 32767LL)));
    for (const ReportLine& line : outcome.lines) {
      const float evaluatedDays = line.stepsBack == 0 ? offsetDays : previousOffsetDays;
      out << line.text << "  " << minuteText(start, evaluatedDays) << '\n';
      ++report.lines;
    }
    previousOffsetDays = offsetDays;
    advanceSearch(state);
  }
  report.alwaysUp = step > lastStep && !state.sawBelow;
  return report;
}

}  // namespace

int runPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  const long long lineLimit = options.count < 0 ? kScreenReportLines : options.count;
  // One step per minute; a negative, NaN or absurd --max-days stays a
  // representable step count.
  double stepSpan = std::floor(options.maxDays * 1440.0);
  if (!(stepSpan > 0)) stepSpan = 0;
  if (stepSpan > 1e15) stepSpan = 1e15;
  const long long lastStep = static_cast<long long>(stepSpan);
  const long long start = options.startUnixSeconds;
  if (start < kFirstSupportedSecond || start > kLastSupportedSecond ||
      lastStep > (kLastSupportedSecond - start) / 90) {
    // The stamps follow the 32-bit sum of one-minute steps, which runs ahead
    // of the step count by up to about 41 % where its rounding step is more
    // than half a minute: the search's span counts half again.
    return failWith(err, ExitStatus::Usage, "the search must stay within the years 1 to 9999");
  }
  int status = 0;
  const std::optional<std::vector<NamedElementSet>> sets = loadCommandSets(options, err, status);
  if (!sets) return status;
  const ModelChoice choice = commandModelChoice(options);
  if (const std::string stale = staleElementsWarning(*sets, instantOfUnixSeconds(start), choice); !stale.empty())
    sayWarning(err, stale);

  const std::string span = daysText(options.maxDays) + " days";
  bool fewer = false;
  for (std::size_t i = 0; i < sets->size(); ++i) {
    const NamedElementSet& set = (*sets)[i];
    const OutputSatellite satellite = outputSatelliteOf(set, choice);
    if (i > 0) out << '\n';
    out << satelliteHeading(satellite) << '\n';
    Report report;
    try {
      report = reportPasses(options, set, lineLimit, lastStep, out);
    } catch (const OrbitFailure& failure) {
      out.flush();
      return failWith(err, ExitStatus::DataError,
                      "orbit computation failed" + (sets->size() > 1 ? " for " + set.name : std::string()) + ": " +
                          failure.what());
    }
    if (!out) break;
    if (report.lines >= lineLimit) continue;
    std::string line = sets->size() > 1 ? set.name + ": " : std::string();
    if (report.alwaysUp) {
      // The report is all there is to say of a satellite that never sets.
      line += "above the horizon for the whole ";
      line += span;
      sayInfo(err, line);
      continue;
    }
    fewer = true;
    if (report.ended) {
      // The lines before the end of the orbit are all there are.
      line += orbitEndText(*report.ended) + "; " + std::to_string(report.lines) + " of " + std::to_string(lineLimit) +
              " report lines before it";
      sayWarning(err, line);
      continue;
    }
    if (report.lines == 0) {
      line += "no pass found within ";
    } else {
      line += "only ";
      line += std::to_string(report.lines);
      line += " of ";
      line += std::to_string(lineLimit);
      line += " report lines within ";
    }
    line += span;
    sayWarning(err, line);
  }
  if (const int written = endOfOutput(out, err); written != 0) return written;
  return exitCode(fewer ? ExitStatus::FewerPasses : ExitStatus::Ok);
}

}  // namespace ky
