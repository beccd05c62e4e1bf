// SPDX-License-Identifier: GPL-3.0-or-later
// ky_pz-predict schedule: the passes of many satellites, by AOS.
#include "tools/schedule_command.h"

#include <ostream>
#include <vector>

#include "passes/schedule.h"
#include "platform/error_text.h"
#include "station/element_sets.h"
#include "tools/command_messages.h"
#include "tools/command_model.h"
#include "tools/element_epoch.h"
#include "tools/json_text.h"
#include "tools/pass_table.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

// The sets asked for, or "" and the line that says why there are none.
std::vector<NamedElementSet> setsAskedFor(const PredictOptions& options, std::string& refusal) {
  const StationSettings& settings = options.settings;
  if (options.allSatellites) {
    const auto sets = readElementSets(settings.elementFileName);
    if (!sets) refusal = "cannot read the element file " + settings.elementFileName + ": " + plainErrorText(errno);
    else if (sets->empty()) refusal = "no element sets in " + settings.elementFileName;
    return sets.value_or(std::vector<NamedElementSet>{});
  }
  std::vector<std::string> names = options.satellites;
  if (names.empty()) names.push_back(settings.satelliteName);
  std::vector<NamedElementSet> sets;
  for (const std::string& name : names) {
    std::optional<NamedElementSet> set = findNamedElementSet(settings.elementFileName, name);
    if (!set) {
      StationSettings missing = settings;
      missing.satelliteName = name;
      refusal = notFoundMessage(missing);
      return {};
    }
    sets.push_back(std::move(*set));
  }
  return sets;
}

}  // namespace

int runScheduleCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  // The passes at the ends are followed a day beyond the span.
  const long long reach = static_cast<long long>(options.hours * 3600) + 2 * 86400;
  if (options.startUnixSeconds - reach < kFirstSupportedSecond || options.startUnixSeconds + reach > kLastSupportedSecond) {
    err << kMessagePrefix << "the schedule must stay within the years 1 to 9999\n";
    return 2;
  }
  std::string refusal;
  const std::vector<NamedElementSet> sets = setsAskedFor(options, refusal);
  if (!refusal.empty()) {
    err << kMessagePrefix << refusal << '\n';
    return 2;
  }
  ScheduleRequest request;
  request.start = startInstant(options);
  request.hours = options.hours;
  request.minElevationDeg = options.minElevationDeg;
  request.model = commandModelChoice(options);
  const Schedule schedule = computeSchedule(sets, commandModel(options), request);

  if (!schedule.failures.empty()) {
    err << kMessagePrefix << "orbit computation failed for";
    for (std::size_t i = 0; i < schedule.failures.size(); ++i)
      err << (i > 0 ? "," : "") << ' ' << sets[schedule.failures[i].satellite].name << " ("
          << schedule.failures[i].reason << ')';
    err << '\n';
    if (schedule.failures.size() == sets.size()) return 2;
  }
  if (const std::string stale = staleElementsWarning(sets, request.start, request.model); !stale.empty())
    err << kMessagePrefix << stale << '\n';

  const OutputFormat format = options.format == OutputFormat::Default ? OutputFormat::Text : options.format;
  if (format == OutputFormat::Json) {
    out << "{\"start_utc\":" << jsonString(utcSecondText(request.start))
        << ",\"hours\":" << jsonNumber(options.hours, 3)
        << ",\"min_elevation_deg\":" << jsonNumber(options.minElevationDeg, 2) << ','
        << jsonStation(options.settings) << ",\"satellites\":[";
    // A satellite whose orbit ends says where, and why.
    std::vector<const OrbitEnd*> ends(sets.size(), nullptr);
    for (const ScheduleRow& row : schedule.rows)
      if (row.orbitEnd) ends[row.satellite] = &*row.orbitEnd;
    for (std::size_t i = 0; i < sets.size(); ++i) {
      out << (i > 0 ? "," : "") << "{\"name\":" << jsonString(sets[i].name) << ','
          << jsonElementEpoch(sets[i], request.start, request.model);
      if (ends[i])
        out << ",\"orbit_end_utc\":" << jsonString(utcSecondText(ends[i]->at))
            << ",\"orbit_end_reason\":" << jsonString(ends[i]->reason)
            << ",\"decayed\":" << (ends[i]->decayed ? "true" : "false");
      out << '}';
    }
    out << "],\"passes\":[";
    bool first = true;
    for (const ScheduleRow& row : schedule.rows) {
      if (row.orbitEnd) continue;
      out << (first ? "" : ",") << passRow(format, true, sets[row.satellite].name, row.pass, row.inProgress);
      first = false;
    }
    out << "],\"failures\":[";
    for (std::size_t i = 0; i < schedule.failures.size(); ++i)
      out << (i > 0 ? "," : "") << "{\"name\":" << jsonString(sets[schedule.failures[i].satellite].name)
          << ",\"reason\":" << jsonString(schedule.failures[i].reason) << '}';
    out << "]}\n";
  } else {
    out << passHeader(format, true);
    for (const ScheduleRow& row : schedule.rows)
      out << (row.orbitEnd ? orbitEndRow(format, sets[row.satellite].name, *row.orbitEnd)
                           : passRow(format, true, sets[row.satellite].name, row.pass, row.inProgress));
  }
  return endOfOutput(out, err);
}

}  // namespace ky
