// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/transmitters_command.h"

#include <ostream>

#include "station/element_sets.h"
#include "station/element_reader.h"
#include "station/satellite_finder.h"
#include "station/transmitter_catalogue.h"
#include "tools/command_messages.h"
#include "tools/command_sets.h"
#include "tools/json_output.h"
#include "tools/output_satellite.h"

namespace ky {
namespace {

// Lists the transmitters of the satellites asked for as text, CSV or JSON. A run has three stages:
// each name becomes a catalogue number, by its element set or else as a number itself; the
// transmitter files are read and looked up by that number; one writer prints the collected list.
// Names are resolved before anything is written to `out`, so an unknown satellite ends the run
// with no partial listing. The order of these columns must match the order in which writeCsv puts
// out its fields.
constexpr char kCsvHeader[] =
    "satellite,norad_cat_id,uuid,description,type,mode,uplink_mode,uplink_low_hz,uplink_high_hz,downlink_low_hz,"
    "downlink_high_hz,invert,alive,status\n";

// One satellite of the listing, made with its name and number and an empty list that is filled
// once the catalogue has been read.
struct ListedSatellite {
  std::string name;
  long catalogueNumber = 0;
  std::vector<Transmitter> transmitters;
};

// An absent frequency is an empty CSV field, so it cannot be taken for 0 Hz.
std::string hertzText(const std::optional<std::int64_t>& hz) { return hz ? std::to_string(*hz) : std::string(); }

JsonValue hertzJson(const std::optional<std::int64_t>& hz) { return hz ? JsonValue(*hz) : JsonValue(nullptr); }

JsonValue textJson(const std::string& text) { return text.empty() ? JsonValue(nullptr) : JsonValue(text); }

// "435610000-435670000", "436795000", "-".
std::string rangeText(const std::optional<std::int64_t>& low, const std::optional<std::int64_t>& high) {
  // Without a low end the range is shown as absent, even if a high end is given.
  if (!low) return "-";
  return high && *high != *low ? std::to_string(*low) + "-" + std::to_string(*high) : std::to_string(*low);
}

std::string stateText(const Transmitter& t) {
  // Not being alive wins over the status text: an entry that is not alive prints dead whatever its
  // status says.
  if (!t.alive) return "dead";
  return t.status.empty() ? "active" : t.status;
}

std::string modesText(const Transmitter& t) {
  // The uplink mode is added only when it differs from `mode` and there is an uplink frequency:
  // mode FM with uplink mode CW gives FM/CW, but plain FM when uplinkLowHz is absent.
  if (t.uplinkMode.empty() || t.uplinkMode == t.mode || !t.uplinkLowHz) return t.mode.empty() ? "-" : t.mode;
  return (t.mode.empty() ? "-" : t.mode) + "/" + t.uplinkMode;
}

std::string padded(std::string text, std::size_t width) {
  // Longer text is kept whole, so it shifts the columns after it instead of losing characters.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

void writeText(std::ostream& out, const std::vector<ListedSatellite>& satellites) {
  for (const ListedSatellite& s : satellites) {
    const std::size_t count = s.transmitters.size();
    // The heading is printed even for a count of 0, so a satellite without transmitters still
    // shows here; in the CSV it has no row.
    out << "Satellite " << s.name << ", catalogue number " << s.catalogueNumber << ": " << count
        << (count == 1 ? " transmitter\n" : " transmitters\n");
    for (const Transmitter& t : s.transmitters) {
      out << padded(t.uuid, 24) << padded(t.type.empty() ? "-" : t.type, 13) << padded(modesText(t), 10)
          << padded(stateText(t), 10) << "down " << padded(rangeText(t.downlinkLowHz, t.downlinkHighHz), 26)
          << "up " << padded(rangeText(t.uplinkLowHz, t.uplinkHighHz), 24) << (t.invert ? "inverting  " : "")
          << t.description << '\n';
    }
  }
}

void writeCsv(std::ostream& out, const std::vector<ListedSatellite>& satellites) {
  out << kCsvHeader;
  for (const ListedSatellite& s : satellites) {
    for (const Transmitter& t : s.transmitters) {
      // Texts pass through csvField; numbers and the true or false words hold no comma or quote
      // and go out as they are.
      out << csvField(s.name) << ',' << s.catalogueNumber << ',' << csvField(t.uuid) << ',' << csvField(t.description)
          << ',' << csvField(t.type) << ',' << csvField(t.mode) << ',' << csvField(t.uplinkMode) << ','
          << hertzText(t.uplinkLowHz) << ',' << hertzText(t.uplinkHighHz) << ',' << hertzText(t.downlinkLowHz) << ','
          << hertzText(t.downlinkHighHz) << ',' << (t.invert ? "true" : "false") << ','
          << (t.alive ? "true" : "false") << ',' << csvField(t.status) << '\n';
    }
  }
}

// An entry as the database gives it.
JsonValue transmitterJson(const Transmitter& t) {
  JsonValue entry;
  entry["uuid"] = t.uuid;
  entry["description"] = t.description;
  entry["alive"] = t.alive;
  // An empty type, mode or status becomes null, while the uuid and the description stay text even
  // when empty.
  entry["type"] = textJson(t.type);
  entry["uplink_low"] = hertzJson(t.uplinkLowHz);
  entry["uplink_high"] = hertzJson(t.uplinkHighHz);
  entry["downlink_low"] = hertzJson(t.downlinkLowHz);
  entry["downlink_high"] = hertzJson(t.downlinkHighHz);
  entry["mode"] = textJson(t.mode);
  entry["uplink_mode"] = textJson(t.uplinkMode);
  entry["invert"] = t.invert;
  entry["baud"] = t.baud ? JsonValue(*t.baud) : JsonValue(nullptr);
  entry["norad_cat_id"] = t.noradCatId ? JsonValue(*t.noradCatId) : JsonValue(nullptr);
  entry["status"] = textJson(t.status);
  return entry;
}

void writeJson(std::ostream& out, const std::vector<ListedSatellite>& satellites, const TransmitterFiles& files) {
  JsonValue document;
  document["format_version"] = kJsonFormatVersion;
  document["transmitters_file"] = files.database;
  document["own_transmitters_file"] = files.own;
  // Made an array at once, so that an empty listing is still a list; the same holds for each
  // satellite's transmitters.
  JsonValue list = JsonValue::array();
  for (const ListedSatellite& s : satellites) {
    JsonValue satellite;
    satellite["satellite"] = s.name;
    satellite["norad_cat_id"] = s.catalogueNumber;
    JsonValue transmitters = JsonValue::array();
    for (const Transmitter& t : s.transmitters) transmitters.push_back(transmitterJson(t));
    satellite["transmitters"] = std::move(transmitters);
    list.push_back(std::move(satellite));
  }
  document["satellites"] = std::move(list);
  out << jsonText(document) << '\n';
}

}  // namespace

int runTransmittersCommand(const PredictOptions& options, std::ostream& out, std::ostream& err) {
  // Each satellite by its set's catalogue number, in the order asked for; a
  // number no set carries is its own.
  std::vector<ListedSatellite> satellites;
  const std::string& elementFile = options.settings.elementFileName;
  for (const std::string& name : satellitesAskedFor(options)) {
    // The element file is asked first: a number that finds a set is listed under the set's own
    // name, and only a name without a set is read as a bare number.
    if (const std::optional<NamedElementSet> set = findNamedElementSet(elementFile, name)) {
      const std::optional<long> number = catalogueNumberOfLine1(set->line1);
      // One such set stops the whole run, as there is no number to look its transmitters up by.
      if (!number) return failWith(err, ExitStatus::DataError, name + " has no catalogue number and no transmitters");
      satellites.push_back({set->name, *number, {}});
    } else if (const std::optional<long> number = catalogueNumberOf(name)) {
      satellites.push_back({name, *number, {}});
    } else {
      return failWith(err, notFoundIn(elementFile, shownElementFile(options), name));
    }
  }

  TransmitterCatalogue catalogue;
  const TransmitterFiles files = transmitterFilesOf(options.settings, options.stationFolder);
  catalogue.refresh(files);
  // A problem in the transmitter files is only a warning; the listing goes on with what could be
  // read.
  for (const std::string& problem : catalogue.read().problems) sayWarning(err, "warning: " + problem);
  if (catalogue.read().databaseMissing)
    sayWarning(err, "warning: no " + files.database + " (ky_pz-predict update-transmitters fetches it)");
  // The lookup comes after refresh(), which loads the files, and uses the number alone, so the
  // name plays no part in it.
  for (ListedSatellite& s : satellites) s.transmitters = catalogue.ofSatellite(s.catalogueNumber);

  switch (options.format) {
    case OutputFormat::Csv: writeCsv(out, satellites); break;
    case OutputFormat::Json: writeJson(out, satellites, files); break;
    case OutputFormat::Default:
    case OutputFormat::Text: writeText(out, satellites); break;
  }
  return endOfOutput(out, err);
}

}  // namespace ky
