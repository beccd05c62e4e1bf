#include "tools/predict_options.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "format/numeric_reply.h"
#include "platform/station_folder.h"
#include "station/settings_file.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

// A decimal number that fits the program's 32-bit numbers; empty is refused.
std::optional<float> floatOf(std::string_view text) {
  double value = 0;
  if (text.find_first_not_of(" \t") == std::string_view::npos || !parseNumericReply(text, value))
    return std::nullopt;
  return float(value);
}

// A whole number, also written with a point or an exponent (1e6, 60.0).
std::optional<long long> wholeNumberOf(std::string_view text, long long min, long long max) {
  double value = 0;
  if (text.find_first_not_of(" \t") == std::string_view::npos || !parseNumericReply(text, value) ||
      value != std::floor(value) || value < double(min) || value > double(max))
    return std::nullopt;
  return static_cast<long long>(value);
}

// "LAT,LON,HEIGHT_M"
bool readStation(std::string_view text, StationSettings& settings) {
  float values[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    if ((i < 2) != (comma != std::string_view::npos)) return false;
    const auto value = floatOf(text.substr(0, comma));
    if (!value) return false;
    values[i] = *value;
    text = i < 2 ? text.substr(comma + 1) : std::string_view{};
  }
  settings.latitudeDeg = values[0];
  settings.longitudeDeg = values[1];
  settings.heightM = values[2];
  return true;
}

// The options as given, before the settings file is read.
struct Given {
  std::optional<std::string> settingsFile;
  std::optional<std::string> elements, satellite, station, downlink, uplink;
};

constexpr long long kMostSteps = 1'000'000'000'000LL;  // seconds, about 31700 years
constexpr long long kMostRows = 1'000'000'000'000LL;

CommandLine refuse(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::Refuse;
  line.error = std::move(message);
  return line;
}

}  // namespace

std::string predictUsage() {
  return "usage: ky_pz-predict [options] ephemeris|passes\n"
         "       ky_pz-predict update-elements [--url URL] [--elements FILE] [--settings FILE]\n"
         "  ephemeris   a CSV table of look angles, one row per instant\n"
         "  passes      the coming passes: AOS, MaxEL and LOS report lines, each with its UTC minute\n"
         "  update-elements  fetch the element file from URL (default: the settings' address, else\n"
         "              CelesTrak's amateur group) and put it in place, the old one kept as FILE.old\n"
         "options:\n"
         "  --settings FILE            settings file (default ky_pz1.dat in the current folder, when it\n"
         "                             is there; else station 65.05,25.5,10, satellite AO-40, elements\n"
         "                             nasa.all, no frequencies)\n"
         "  --elements FILE            element file (overrides the settings)\n"
         "  --satellite NAME           satellite name, a case-sensitive prefix; SUN or sun is the sun\n"
         "  --station LAT,LON,HEIGHT_M station latitude and longitude in degrees, height in metres\n"
         "  --downlink MHZ             downlink frequency (default from the settings)\n"
         "  --uplink MHZ               uplink frequency (negative for an inverting transponder)\n"
         "  --start YYYY-MM-DDThh:mm:ss  first instant, UTC (default now)\n"
         "  --step SECONDS             ephemeris step (default 60)\n"
         "  --count N                  ephemeris rows (default 60) or passes report lines (default 5)\n"
         "  --max-days DAYS            passes: how far ahead to search (default 10)\n"
         + folderOptionsUsage(29) +
         "  --version                  the version\n"
         "  --help                     this text\n"
         "exit status:\n"
         "  0  done\n"
         "  1  passes: fewer report lines than --count within --max-days\n"
         "  2  an error: a bad option, a settings or element file that cannot be read, no element\n"
         "     set for the satellite, a failed orbit computation, or output that cannot be written\n";
}

std::string loadCommandSettings(const std::optional<std::string>& settingsFile, StationSettings& settings,
                                std::string& warning) {
  const std::string name = settingsFile.value_or(kSettingsFileName);
  const SettingsRead read = readSettingsFile(settings, name);
  if (read == SettingsRead::Good) return {};
  // A file asked for by name must be the one used.
  if (settingsFile)
    return "cannot read the settings file " + name + (read == SettingsRead::Missing ? ": no such file" : ": it is damaged");
  if (read == SettingsRead::Damaged) warning = name + " is damaged; the default settings are used";
  settings = StationSettings{};
  applyDefaultSettings(settings);
  return {};
}

CommandLine parsePredictCommandLine(const std::vector<std::string>& arguments, long long nowUnixSeconds) {
  CommandLine line;
  line.options.startUnixSeconds = nowUnixSeconds;
  Given given;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      CommandLine help;
      help.action = CommandLine::Action::Help;
      return help;
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument.substr(0, 2) != "--") {
      if (!line.command.empty()) return refuse("one command only, not both " + line.command + " and " + std::string(argument));
      if (argument != "ephemeris" && argument != "passes") return refuse("unknown command: " + std::string(argument));
      line.command = argument;
      continue;
    }
    std::string name(argument);
    std::optional<std::string> inlineValue;
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    static const char* const kOptions[] = {"--settings", "--elements", "--satellite", "--station", "--downlink",
                                           "--uplink",   "--start",    "--step",      "--count",   "--max-days"};
    bool known = false;
    for (const char* option : kOptions) known = known || name == option;
    if (!known) return refuse("unknown option: " + name);
    if (!inlineValue) {
      if (i + 1 >= arguments.size()) return refuse(name + " needs a value");
      inlineValue = arguments[++i];
    }
    const std::string& value = *inlineValue;
    const std::string bad = "bad value for " + name + ": " + value;
    if (name == "--settings") given.settingsFile = value;
    else if (name == "--elements") given.elements = value;
    else if (name == "--satellite") given.satellite = value;
    else if (name == "--station") given.station = value;
    else if (name == "--downlink") given.downlink = value;
    else if (name == "--uplink") given.uplink = value;
    else if (name == "--start") {
      if (!parseUtcText(value, line.options.startUnixSeconds)) return refuse(bad);
    } else if (name == "--step") {
      const auto step = wholeNumberOf(value, 1, kMostSteps);
      if (!step) return refuse(bad);
      line.options.stepSeconds = *step;
    } else if (name == "--count") {
      const auto count = wholeNumberOf(value, 0, kMostRows);
      if (!count) return refuse(bad);
      line.options.count = *count;
    } else {
      const auto days = floatOf(value);
      if (!days || !(*days > 0)) return refuse(bad);
      line.options.maxDays = *days;
    }
  }
  if (line.command.empty()) return refuse("no command given: ephemeris or passes");

  StationSettings& settings = line.options.settings;
  if (std::string refusal = loadCommandSettings(given.settingsFile, settings, line.warning); !refusal.empty()) {
    CommandLine refused = refuse(std::move(refusal));
    refused.errorWithUsage = false;
    return refused;
  }
  if (given.elements) settings.elementFileName = *given.elements;
  if (given.satellite) settings.satelliteName = *given.satellite;
  if (given.station && !readStation(*given.station, settings))
    return refuse("bad value for --station: " + *given.station);
  if (given.downlink) {
    const auto mhz = floatOf(*given.downlink);
    if (!mhz) return refuse("bad value for --downlink: " + *given.downlink);
    settings.downlinkMHz = *mhz;
  }
  if (given.uplink) {
    const auto mhz = floatOf(*given.uplink);
    if (!mhz) return refuse("bad value for --uplink: " + *given.uplink);
    settings.uplinkMHz = *mhz;
  }
  line.action = CommandLine::Action::Run;
  return line;
}

}  // namespace ky
