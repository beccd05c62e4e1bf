// ky_pz-predict passes: the next-pass search of the F6 screen, printed as text.
#include "tools/passes_command.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "orbit/orbit_failure.h"
#include "orbit/orbit_model.h"
#include "orbit/look_angles.h"
#include "orbit/time_base.h"
#include "predict/pass_step.h"
#include "station/element_reader.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

// YYYY-MM-DDThh:mmZ: the instant to the minute.
std::string minuteText(long long unixSeconds) { return utcText(unixSeconds).substr(0, 16) + "Z"; }

std::string daysText(double days) {
  std::ostringstream text;
  text << days;
  return text.str();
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
      lastStep > (kLastSupportedSecond - start) / 60) {
    err << "the search must stay within the years 1 to 9999\n";
    return 2;
  }
  ElementSet elements;
  const LoadResult loaded = loadElementSet(settings, elements);
  if (loaded == LoadResult::NotFound) {
    err << "Kepler data not found: " << settings.satelliteName << " in " << settings.elementFileName << '\n';
    return 2;
  }

  long long linesPrinted = 0;
  try {
    const OrbitModel model = computeOrbitModel(stationPosition(settings), elements);
    const DayNumber startDay = dayNumberOf(clockReadingOf(start));
    SearchState state;
    TrackPoints trackPoints;
    startSearch(state, trackPoints);
    for (long long step = 0; step <= lastStep && linesPrinted < lineLimit; ++step) {
      const LookAngles angles = computeLookAngles(model, startDay, state.offsetDays,
                                                  settings.downlinkMHz, settings.uplinkMHz);
      const StepOutcome outcome = searchStep(state, trackPoints, angles, kPlotRadius,
                                             static_cast<int>(std::min(lineLimit, 32767LL)));
      for (const ReportLine& line : outcome.lines) {
        const long long eventSeconds = start + (step - line.stepsBack) * 60;
        out << line.text << "  " << minuteText(eventSeconds) << '\n';
        ++linesPrinted;
      }
      advanceSearch(state);
    }
  } catch (const OrbitFailure& failure) {
    err << "orbit computation failed: " << failure.what() << '\n';
    return 2;
  }
  if (linesPrinted >= lineLimit) return 0;
  if (linesPrinted == 0)
    err << "no pass found within " << daysText(options.maxDays) << " days\n";
  else
    err << "only " << linesPrinted << " of " << lineLimit << " report lines within "
        << daysText(options.maxDays) << " days\n";
  return 1;
}

}  // namespace ky
