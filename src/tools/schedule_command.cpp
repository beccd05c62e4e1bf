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

// A satellite the schedule could not list, and why.
struct Unlisted {
  std::string name;
  // Either "not in" and the element file's shown name, or the reason computeSchedule gave.
  std::string reason;
};

JsonValue documentOf(const PredictOptions& options, const ScheduleRequest& request, const std::vector<NamedElementSet>& sets,
                const std::vector<OutputSatellite>& satellites, const Schedule& schedule,
                const std::vector<Unlisted>& unlisted) {
  JsonValue document = JsonValue::object();
  document["format_version"] = kJsonFormatVersion;
  document["start_utc"] = utcSecondText(request.start);
  document["hours"] = options.hours;
  document["min_elevation_deg"] = options.minElevationDeg;
  document["station"] = stationJson(options.settings);
  // Added keys after the ones older scripts read.
  document["model"] = std::string(nameOf(request.model));
  document["element_file"] = shownElementFile(options);
  // A satellite whose orbit ends says where and why.
  std::vector<const OrbitEnd*> ends(sets.size(), nullptr);
  // The pointers lead into schedule.rows, so the schedule must stay unchanged while they are used.
  // Should a satellite have more than one such row, the last one counts.
  for (const ScheduleRow& row : schedule.rows)
    if (row.orbitEnd) ends[row.satellite] = &*row.orbitEnd;
  JsonValue list = JsonValue::array();
  for (std::size_t i = 0; i < sets.size(); ++i) {
    JsonValue item = JsonValue::object();
    item["name"] = sets[i].name;
    addElementEpoch(item, sets[i], request.start, request.model);
    item["catalogue_number"] = catalogueJson(satellites[i]);
    item["model"] = satellites[i].model;
    // These three keys exist only for a satellite whose orbit ends, so a reader must allow for
    // their absence.
    if (ends[i]) {
      item["orbit_end_utc"] = utcSecondText(ends[i]->at);
      item["orbit_end_reason"] = ends[i]->reason;
      item["decayed"] = ends[i]->decayed;
    }
    list.push_back(std::move(item));
  }
  document["satellites"] = std::move(list);
  JsonValue passes = JsonValue::array();
  // Rows that mark an orbit's end are not passes and are skipped here, as the satellite's own
  // entry already carries them.
  for (const ScheduleRow& row : schedule.rows)
    if (!row.orbitEnd)
      passes.push_back(passJson(PassTable::Schedule, satellites[row.satellite], row.pass, row.inProgress,
                                dopplerColumnsFor(options, sets[row.satellite])));
  document["passes"] = std::move(passes);
  // The key is written even when nothing failed, as an empty array.
  JsonValue failures = JsonValue::array();
  for (const Unlisted& each : unlisted) failures.push_back(JsonValue{{"name", each.name}, {"reason", each.reason}});
  document["failures"] = std::move(failures);
  return document;
}

}  // namespace

int runScheduleCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  // The passes at the ends are followed a day beyond the span.
  const long long reach = static_cast<long long>(options.hours * 3600) + 2LL * 86400;
  // The same reach is applied on both sides of the start. With 24 hours it is 86400 + 172800 =
  // 259200 seconds, so the start must lie at least three days inside either limit.
  if (options.startUnixSeconds - reach < kFirstSupportedSecond || options.startUnixSeconds + reach > kLastSupportedSecond)
    return failWith(err, ExitStatus::Usage, "the schedule must stay within the years 1 to 9999");

  // This is the name to open; messages use shownElementFile, which can differ, as for standard
  // input.
  const std::string& file = options.settings.elementFileName;
  std::vector<NamedElementSet> sets;
  std::vector<Unlisted> unlisted;
  if (options.allSatellites) {
    const auto all = readElementSets(file);
    if (!all)
      return failWith(err, ExitStatus::NoInput,
                      "cannot read the element file " + shownElementFile(options) + ": " + plainErrorText(errno));
    // A file that was read but holds no sets is a data error, unlike one that could not be read.
    if (all->empty()) return failWith(err, ExitStatus::DataError, "no element sets in " + shownElementFile(options));
    sets = *all;
  } else {
    // A satellite that is not found does not stop the run: it joins `unlisted` and the others are
    // still computed.
    CommandSets found = findCommandSets(options);
    // Nothing to list from a file that cannot be read.
    if (found.found.empty() && !found.missing.empty() && found.missing.front().why.status == ExitStatus::NoInput)
      return failWith(err, found.missing.front().why);
    sets = std::move(found.found);
    for (const MissingSatellite& missing : found.missing)
      unlisted.push_back({missing.name, "not in " + shownElementFile(options)});
  }

  ScheduleRequest request;
  request.start = startInstant(options);
  request.hours = options.hours;
  request.minElevationDeg = options.minElevationDeg;
  request.model = commandModelChoice(options);
  request.threads = options.threads;
  // The rows and failures refer to satellites by their index in `sets`, so from here on `sets`
  // must not be reordered or shortened.
  const Schedule schedule = computeSchedule(sets, commandModel(options), request);
  for (const ScheduleFailure& failure : schedule.failures)
    unlisted.push_back({sets[failure.satellite].name, failure.reason});

  // Each satellite left out is named, the rest listed.
  const std::size_t listed = sets.size() - schedule.failures.size();
  // With 5 sets and 2 failures, 3 are listed and the messages are warnings; with none left they
  // are errors. Names missing from the file were never in `sets`, so they do not lower the count.
  // The unsigned subtraction relies on at most one failure per set.
  for (const Unlisted& each : unlisted)
    say(err, listed > 0 ? Priority::Warning : Priority::Error, "not listed: " + each.name + " (" + each.reason + ")");
  // Returning here keeps `out` empty, in JSON format too, when no satellite could be listed.
  if (listed == 0) return exitCode(ExitStatus::DataError);
  if (const std::string stale = staleElementsWarning(sets, request.start, request.model); !stale.empty())
    sayWarning(err, stale);

  // One entry is made for every set, failed ones included, so that row.satellite finds its own
  // entry.
  std::vector<OutputSatellite> satellites;
  satellites.reserve(sets.size());
  for (const NamedElementSet& set : sets) satellites.push_back(outputSatelliteOf(set, request.model));
  const OutputFormat format = options.format == OutputFormat::Default ? OutputFormat::Text : options.format;
  if (format == OutputFormat::Json) {
    out << jsonText(documentOf(options, request, sets, satellites, schedule, unlisted)) << '\n';
  } else {
    // Only the text format gets this line; CSV output starts with what passHeader returns.
    if (format == OutputFormat::Text) out << "Model " << nameOf(request.model) << '\n';
    out << passHeader(format, PassTable::Schedule, dopplerColumnsOf(options));
    // Worked out once per set and looked up by row.satellite, as a satellite can have many rows.
    std::vector<DopplerColumns> doppler;
    doppler.reserve(sets.size());
    for (const NamedElementSet& set : sets) doppler.push_back(dopplerColumnsFor(options, set));
    // Unlike the JSON form, the table shows an orbit's end as a row of its own, in its place among
    // the passes.
    for (const ScheduleRow& row : schedule.rows)
      out << (row.orbitEnd ? orbitEndRow(format, satellites[row.satellite], *row.orbitEnd, doppler[row.satellite])
                           : passRow(format, PassTable::Schedule, satellites[row.satellite], row.pass, row.inProgress,
                                     doppler[row.satellite]));
  }
  // Satellites left out do not change the exit status once at least one was listed; it then
  // depends on endOfOutput alone.
  return endOfOutput(out, err);
}

}  // namespace ky
