// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict passes: the next-pass search of the F6 screen, printed as text.
#include "tools/passes_command.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "ephemeris/ephemeris.h"
#include "orbit/orbit_failure.h"
#include "orbit/time_base.h"
#include "passes/pass_step.h"
#include "station/element_sets.h"
#include "tools/command_messages.h"
#include "tools/command_model.h"
#include "tools/element_epoch.h"
#include "tools/exit_status.h"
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

}  // namespace

int runPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  const StationSettings& settings = options.settings;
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
    err << kMessagePrefix << "the search must stay within the years 1 to 9999\n";
    return 2;
  }
  const std::optional<NamedElementSet> set = loadCommandSet(settings, err);
  if (!set) return 2;

  long long linesPrinted = 0;
  std::optional<ModelLook> ended;  // the step at which the orbit had ended
  try {
    const Ephemeris ephemeris = ephemerisFor(commandModelChoice(options), stationPosition(settings), *set);
    if (!ephemeris.failure().empty()) throw OrbitFailure(ephemeris.failure());
    if (const std::string stale = staleElementsWarning({*set}, instantOfUnixSeconds(start), commandModelChoice(options)); !stale.empty())
      err << kMessagePrefix << stale << '\n';
    const DayNumber startDay = dayNumberOf(clockReadingOf(start));
    SearchState state;
    startSearch(state);
    float previousOffsetDays = 0;
    EphemerisCursor cursor;
    for (long long step = 0; step <= lastStep && linesPrinted < lineLimit && out; ++step) {
      const float offsetDays = state.offsetDays;
      ModelLook look = ephemeris.atSearchStep(startDay, offsetDays, settings.downlinkMHz, settings.uplinkMHz, &cursor);
      if (!look.ok() && look.failedAt) {
        ended = std::move(look);
        break;
      }
      if (!look.ok()) throw OrbitFailure(look.failure);
      const LookAngles& angles = look.angles;
      const StepOutcome outcome =
          searchStep(state, angles, static_cast<int>(std::min(lineLimit, 32767LL)));
      for (const ReportLine& line : outcome.lines) {
        const float evaluatedDays = line.stepsBack == 0 ? offsetDays : previousOffsetDays;
        out << line.text << "  " << minuteText(start, evaluatedDays) << '\n';
        ++linesPrinted;
      }
      previousOffsetDays = offsetDays;
      advanceSearch(state);
    }
  } catch (const OrbitFailure& failure) {
    out.flush();
    err << kMessagePrefix << "orbit computation failed: " << failure.what() << '\n';
    return 2;
  }
  if (endOfOutput(out, err) != 0) return 2;
  if (linesPrinted >= lineLimit) return 0;
  if (ended) {
    // The lines before the end of the orbit are all there are.
    const long long endSecond = wholeUnixSecondOf(*ended->failedAt);
    err << kMessagePrefix << (ended->decayed ? "decayed" : "the orbit ends") << " about "
        << utcText(endSecond - (endSecond % 60 + 60) % 60).substr(0, 16) << "Z: " << ended->failure << "; "
        << linesPrinted << " of " << lineLimit
        << " report lines before it\n";
    return exitCode(ExitStatus::FewerPasses);
  }
  if (linesPrinted == 0)
    err << kMessagePrefix << "no pass found within " << daysText(options.maxDays) << " days\n";
  else
    err << kMessagePrefix << "only " << linesPrinted << " of " << lineLimit << " report lines within "
        << daysText(options.maxDays) << " days\n";
  return 1;
}

}  // namespace ky
