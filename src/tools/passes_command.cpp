// ky_pz-predict passes: the next-pass search of the F6 screen, printed as text.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <ostream>
#include <sstream>
#include <string>

#include "orbit/orbit_failure.h"
#include "orbit/orbit_model.h"
#include "orbit/look_angles.h"
#include "orbit/time_base.h"
#include "predict/pass_step.h"
#include "shell/element_reader.h"
#include "tools/commands.h"

namespace ky {

namespace {

std::tm utcOf(long long unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  return parts;
}

ClockReading clockReadingOf(long long unixSeconds) {
  const std::tm parts = utcOf(unixSeconds);
  return ClockReading{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                      parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// YYYY-MM-DDThh:mmZ
std::string instantText(long long unixSeconds) {
  const std::tm parts = utcOf(unixSeconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%MZ", &parts);
  return text;
}

std::string daysText(double days) {
  std::ostringstream text;
  text << days;
  return text.str();
}

}  // namespace

int runPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  const StationSettings& settings = options.settings;
  ElementSet elements;
  const LoadResult loaded = loadElementSet(settings, elements);
  if (loaded == LoadResult::NotFound) {
    err << "no element set for \"" << settings.satelliteName << "\" in \""
        << settings.elementFileName << "\"\n";
    return 2;
  }

  const long long lineLimit = options.count < 0 ? kScreenReportLines : options.count;
  // One step per minute; a negative, NaN or absurd --max-days stays a
  // representable step count.
  double stepSpan = std::floor(options.maxDays * 1440.0);
  if (!(stepSpan > 0)) stepSpan = 0;
  if (stepSpan > 1e15) stepSpan = 1e15;
  const long long lastStep = static_cast<long long>(stepSpan);
  long long linesPrinted = 0;
  try {
    const OrbitModel model = computeOrbitModel(settings, elements);
    const DayNumber start = dayNumberOf(clockReadingOf(options.startUnixSeconds));
    SearchState state;
    TrackPoints trackPoints;
    startSearch(state, trackPoints);
    for (long long step = 0; step <= lastStep && linesPrinted < lineLimit; ++step) {
      const LookAngles angles = computeLookAngles(model, start, state.offsetDays,
                                                  settings.downlinkMHz, settings.uplinkMHz);
      const StepOutcome outcome =
          searchStep(state, trackPoints, angles, kPlotRadius, static_cast<int>(std::min(lineLimit, 32767LL)));
      for (const ReportLine& line : outcome.lines) {
        const long long eventSeconds = options.startUnixSeconds + (step - line.stepsBack) * 60;
        out << line.text << "  " << instantText(eventSeconds) << '\n';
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
