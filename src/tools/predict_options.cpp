// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/predict_options.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <string_view>

#include "ephemeris/model_choice.h"
#include "format/decimal_text.h"
#include "format/numeric_reply.h"
#include "platform/error_text.h"
#include "platform/program_version.h"
#include "platform/station_folder.h"
#include "station/satellite_finder.h"
#include "station/settings_file.h"
#include "tools/utc_time.h"

namespace ky {

namespace {

// A decimal number that fits the program's 32-bit numbers; empty is refused.
std::optional<float> floatOf(std::string_view text) {
  // Text of blanks and tabs alone is refused here and never reaches parseNumericReply. Callers
  // still check the range of what comes back.
  double value = 0;
  if (text.find_first_not_of(" \t") == std::string_view::npos || !parseNumericReply(text, value))
    return std::nullopt;
  return float(value);
}

// A whole number, also written with a point or an exponent (1e6, 60.0).
std::optional<long long> wholeNumberOf(std::string_view text, long long min, long long max) {
  // 1e6 gives 1000000 and 60.5 is refused. The limits are compared while the value is still a
  // double, so the conversion at the end only sees numbers within min and max; those used here are
  // at most 10^12, which a double holds exactly.
  double value = 0;
  if (text.find_first_not_of(" \t") == std::string_view::npos || !parseNumericReply(text, value) ||
      value != std::floor(value) || value < double(min) || value > double(max))
    return std::nullopt;
  return static_cast<long long>(value);
}

// "LAT,LON,HEIGHT_M"
bool readStation(std::string_view text, StationSettings& settings) {
  // The three numbers are collected first and stored together at the end, so refused text leaves
  // the settings untouched.
  float values[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    // The first two numbers must be followed by a comma and the third must not. "48,11" fails at
    // the second number and "48,11,520,1" at the third.
    if ((i < 2) != (comma != std::string_view::npos)) return false;
    const auto value = floatOf(text.substr(0, comma));
    if (!value) return false;
    values[i] = *value;
    // Moves past the comma just used: "48,11,520" becomes "11,520", then "520".
    text = i < 2 ? text.substr(comma + 1) : std::string_view{};
  }
  settings.latitudeDeg = values[0];
  settings.longitudeDeg = values[1];
  settings.heightM = values[2];
  return true;
}

// The options as given, before the settings file is read.
struct Given {
  // Values that override the settings file wait here, because the file is read only after the
  // whole command line. An empty optional means the option was not given and the file's value
  // stands.
  std::optional<std::string> settingsFile;
  std::optional<std::string> elements, station, downlink, uplink;
  std::optional<std::string> orbitModel;  // the settings' value --model gives
  std::optional<float> ut1MinusUtcS;      // --dut1
  // In the order given, since the first also becomes the settings' satellite.
  std::vector<std::string> satellites;
  // These record that the option was given, which the value in PredictOptions cannot tell: --hours
  // with its default value is still wrong for passes.
  bool hours = false, minElevation = false, noSettings = false;
};

constexpr long long kMostSteps = 1'000'000'000'000LL;  // seconds, about 31700 years
constexpr long long kMostRows = 1'000'000'000'000LL;
constexpr long long kMostThreads = 1024;

// A relative element file name in a settings file is beside that file, from
// whatever folder the command runs (cron runs it from the home folder).
std::string besideSettingsFile(const std::string& settingsFile, const std::string& elementFile) {
  // With "conf/ky_pz1.dat" and "nasa.all" the result is "conf/nasa.all". A settings name without a
  // slash is in the current folder, so the element name stays as it is.
  const std::size_t slash = settingsFile.rfind('/');
  if (slash == std::string::npos || elementFile.empty() || elementFile[0] == '/') return elementFile;
  return settingsFile.substr(0, slash + 1) + elementFile;
}

// The common end of the three overloads. The other two give the usage exit status; callers with a
// data or input error pass a complete CommandFailure here.
CommandLine refuse(CommandFailure why) {
  CommandLine line;
  line.action = CommandLine::Action::Refuse;
  line.refusal = std::move(why);
  return line;
}

// A mistake in the command line.
CommandLine refuse(std::string message) { return refuse(commandFailure(std::move(message), ExitStatus::Usage)); }

// Only for a Status that failed: its failure is read without a test.
CommandLine refuse(const Status& mistake) { return refuse(CommandFailure{*mistake.failure, ExitStatus::Usage}); }

}  // namespace

// Written by hand beside kOptionRows, so an option or default changed there has to be changed here
// too. The 29 passed to folderOptionsUsage is the column at which the descriptions in this text
// begin.
std::string predictUsage() {
  return "usage: ky_pz-predict [options] [--] ephemeris|passes|schedule|transmitters\n"
         "       ky_pz-predict update-elements [--url URL] [--elements FILE] [--settings FILE]\n"
         "                                     [--no-settings] [--keep-missing] [--quiet]\n"
         "                                     [--time-limit SECONDS]\n"
         "       ky_pz-predict update-transmitters [--url URL] [--transmitters FILE] [--settings FILE]\n"
         "                                     [--no-settings] [--quiet] [--time-limit SECONDS]\n"
         "  ephemeris   a table of look angles, one row per instant (CSV, or --format json)\n"
         "  passes      the coming passes: AOS, MaxEL and LOS report lines, each with its UTC minute;\n"
         "              with --exact one line per pass, AOS, culmination and LOS to the second\n"
         "  schedule    the passes of several satellites over the next hours, sorted by AOS\n"
         "  update-elements  fetch the element file from URL (default: the settings' address, else\n"
         "              CelesTrak's amateur group) and put it in place, the old one kept as FILE.old;\n"
         "              --keep-missing keeps the old file's sets the new one lacks, --quiet prints\n"
         "              nothing when all went well, --time-limit ends the whole run after SECONDS\n"
         "              (default 300)\n"
         "  transmitters  the transmitters of each satellite (the SatNOGS DB's list in\n"
         "              transmitters.json, with my-transmitters.json laid over it), as the window's\n"
         "              transmitter page lists them: uuid, description, type, modes, ranges in Hz,\n"
         "              inverting, alive, status (text, csv, or json in the database's own form)\n"
         "  update-transmitters  fetch that list from URL (default: the settings' value 25, else\n"
         "              https://db.satnogs.org/api/transmitters/?format=json) and put it in place as\n"
         "              update-elements does, the old one kept as FILE.old\n"
         "options (\"--\" ends them):\n"
         "  --settings FILE            settings file (default ky_pz1.dat in the current folder, when it\n"
         "                             is there; else satellite AO-40, elements nasa.all, no\n"
         "                             frequencies); a relative element file named in it is in its folder\n"
         "  --no-settings              read no settings file: the defaults and the options alone\n"
         "  --elements FILE            element file (overrides the settings); - reads standard input\n"
         "  --satellite NAME|NUMBER    satellite name (a case-sensitive prefix) or catalogue number;\n"
         "                             SUN or sun is the sun; more than once for several satellites\n"
         "  --all                      schedule: every satellite of the element file\n"
         "  --station LAT,LON,HEIGHT_M station latitude (-90..90) and longitude (-180..360) in degrees,\n"
         "                             height (-500..100000) in metres; needed without a settings file\n"
         "  --downlink MHZ             downlink frequency (default from the settings)\n"
         "  --uplink MHZ               uplink frequency (negative for an inverting transponder)\n"
         "  --model classic|sgp4       orbit model (default from the settings: SGP4 when they choose it,\n"
         "                             else the classic one; the sun keeps its own)\n"
         "  --dut1 S                   UT1-UTC in seconds, -0.9..0.9, for SGP4's Earth rotation\n"
         "                             (default from the settings, 0)\n"
         "  --start TIME               first instant (default now): now, @UNIXSECONDS, or\n"
         "                             YYYY-MM-DD[T| ]hh:mm[:ss[.fff]] in UTC or with an offset (Z,\n"
         "                             +02:00)\n"
         "  --step SECONDS             ephemeris step (default 60)\n"
         "  --count N                  ephemeris rows (default 60), passes report lines (default 5) or,\n"
         "                             with --exact, passes (default 5), for each satellite\n"
         "  --max-days DAYS            passes: how far ahead to search (default 10)\n"
         "  --exact                    passes: each pass found to the second, one line each\n"
         "  --hours H                  schedule: how far ahead (default 24)\n"
         "  --min-elevation DEG        passes --exact and schedule: AOS and LOS at this elevation\n"
         "                             (default 0)\n"
         "  --format text|csv|json     passes --exact, schedule and transmitters (default text),\n"
         "                             ephemeris (default csv); CSV has a header line, times are ISO\n"
         "                             8601 UTC\n"
         "  --transmitter UUID         ephemeris, passes --exact and schedule: the rows of that\n"
         "                             transmitter's satellite get its radio's dials (receive_hz,\n"
         "                             transmit_hz) in place of the settings' frequencies\n"
         "  --passband-place HZ        with --transmitter: where in its passband, from the downlink's\n"
         "                             low edge (default its centre)\n"
         "  --threads N                threads for schedule and long ephemeris tables (default: the\n"
         "                             processors this process may run on)\n"
         + folderOptionsUsage(29) +
         "  --version                  the version\n"
         "  --help                     this text\n"
         "exit status:\n"
         "  0   done: what was asked is printed (a satellite always up included; schedule: at least\n"
         "      one satellite listed)\n"
         "  1   passes: fewer report lines (with --exact: passes) than --count within --max-days,\n"
         "      or before the satellite's orbit ends (it decays)\n"
         "  64  the command line is wrong (an unknown option, a bad value, no station)\n"
         "  65  bad data: a damaged element set or settings file, a satellite not in the element\n"
         "      file, an orbit that cannot be computed or has decayed, a download that is no element\n"
         "      file or list of transmitters\n"
         "  66  an input file missing or unreadable (the settings or element file, a file:// source)\n"
         "  73  an output that cannot be created (a folder, the element file or its folder)\n"
         "  74  an input or output error (standard output cannot be written)\n"
         "  75  update-elements, update-transmitters: try again later (no connection, a timeout, the\n"
         "      server busy, not an HTTP reply, another update of the file running)\n";
}

std::string predictVersion() { return "ky_pz-predict " + std::string(programVersion()); }

// Fills `settings` from the file or the defaults and reports which. With a refusal set, `settings`
// is not to be used; a warning still lets the command run.
SettingsSource loadCommandSettings(const std::optional<std::string>& settingsFile, bool readNone,
                                   StationSettings& settings) {
  SettingsSource source;
  // Starts from a fresh object, so nothing a failed load may have stored remains among the
  // defaults.
  const auto defaults = [&] {
    settings = StationSettings{};
    applyDefaultSettings(settings);
  };
  if (readNone) {
    // --no-settings returns before any file is opened, so a damaged settings file in the folder
    // gives no warning.
    defaults();
    return source;
  }
  // Whether the name was given or is the default matters again below: a missing file is refused
  // only when it was asked for.
  const std::string name = settingsFile.value_or(kSettingsFileName);
  const Status loaded = loadSettings(settings, name);
  const SettingsRead read = settingsReadOf(loaded);
  if (read == SettingsRead::Good) {
    // Done only for a name that came from the file. One from --elements is put in later by the
    // caller and stays relative to the current folder.
    settings.elementFileName = besideSettingsFile(name, settings.elementFileName);
    // The folder keeps its final slash, so a file name can be appended directly; without a slash
    // in the name it is left unset.
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) source.folder = name.substr(0, slash + 1);
    // Lets the caller accept the station without --station; the defaults leave it unset.
    source.fromFile = true;
    return source;
  }
  const std::string why = settingsFailureReason(*loaded.failure);
  // A file asked for by name must be the one used; one that is there but
  // cannot be read may hold the station, so it is not passed over either.
  if (settingsFile || read == SettingsRead::Unreadable) {
    // Damaged contents are bad data, exit status 65; a missing or unreadable file is a missing
    // input, 66.
    const ExitStatus status = read == SettingsRead::Damaged ? ExitStatus::DataError : ExitStatus::NoInput;
    if (read == SettingsRead::Unreadable)
      source.refusal = commandFailure("the settings file " + name + " cannot be read: " + why, status);
    else
      source.refusal = commandFailure("cannot read the settings file " + name + ": " +
                                          (read == SettingsRead::Missing ? std::string("no such file") : why),
                                      status);
    return source;
  }
  // Reached only for the default file. A damaged one is passed over with this warning, a missing
  // one silently, as running without a settings file is normal.
  if (read == SettingsRead::Damaged) source.warning = name + " is damaged (" + why + "); the default settings are used";
  defaults();
  return source;
}

// Counts the processors in the process's affinity mask, so under taskset or a cpuset a process
// held to 2 of 16 processors starts 2 threads.
unsigned processorsToRunOn() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call fails when the kernel's mask is larger than cpu_set_t; the count below then serves
  // instead.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  // hardware_concurrency may return 0 when it does not know, and at least one thread is needed.
  return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// What the options give, before the settings file is read.
struct Reading {
  // References into the parser's own variables, so that applying an option writes straight to
  // them. They must outlive this object.
  PredictOptions& options;
  Given& given;
  // What "now" means for --start, passed in so that one run uses a single clock reading.
  long long nowUnixSeconds;
};

// One option: its name, whether it takes a value, and what it sets (failed
// with the refusal when the value is not good).
struct OptionRow {
  // The name as typed, with its dashes and without any "=value".
  const char* name;
  bool takesValue;
  // A plain function pointer, so the lambdas in the table cannot capture anything; all they change
  // comes through `reading`. For an option without a value the string is empty.
  Status (*apply)(Reading& reading, const std::string& value);
};

// "bad value for --hours: 0", and what the option takes when `takes` says.
Status badValue(const char* option, const std::string& value, const std::string& takes = {}) {
  // Returns only the mistake; the exit status is added by refuse.
  return failedWith(std::string("bad value for ") + option + ": " + value + takes);
}

Status readHours(Reading& r, const std::string& value) {
  const auto hours = floatOf(value);
  // !(hours > 0) refuses NaN as well as zero and negatives. The upper limit is 8784 hours, a leap
  // year.
  if (!hours || !(*hours > 0) || *hours > 24 * 366) return badValue("--hours", value);
  r.options.hours = *hours;
  r.given.hours = true;
  return success();
}

Status readMinElevation(Reading& r, const std::string& value) {
  const auto degrees = floatOf(value);
  // Both ends are excluded, and the negated comparisons refuse NaN too.
  if (!degrees || !(*degrees > -90) || !(*degrees < 90)) return badValue("--min-elevation", value);
  r.options.minElevationDeg = *degrees;
  r.given.minElevation = true;
  return success();
}

// Stores the settings file's own spelling of the model, so that later it simply replaces the value
// read from the file.
Status readModel(Reading& r, const std::string& value) {
  if (value == "classic") r.given.orbitModel = std::string(settingOf(ModelChoice::Classic));
  else if (value == "sgp4") r.given.orbitModel = std::string(settingOf(ModelChoice::Sgp4));
  else return badValue("--model", value, " (classic or sgp4)");
  return success();
}

// UT1 - UTC in seconds: the leap seconds keep it within 0.9 s.
Status readDut1(Reading& r, const std::string& value) {
  const auto seconds = floatOf(value);
  // Both limits are allowed. 0.9 as a 32-bit number is about 0.89999998, so it passes the
  // comparison with the double 0.9.
  if (!seconds || !(*seconds >= -0.9) || !(*seconds <= 0.9)) return badValue("--dut1", value, " (-0.9 to 0.9 s)");
  r.given.ut1MinusUtcS = float(*seconds);
  return success();
}

// While no --format is given the format stays Default, and each command picks its own.
Status readFormat(Reading& r, const std::string& value) {
  if (value == "text") r.options.format = OutputFormat::Text;
  else if (value == "csv") r.options.format = OutputFormat::Csv;
  else if (value == "json") r.options.format = OutputFormat::Json;
  else return badValue("--format", value, " (text, csv or json)");
  return success();
}

// The parser looks names up here, so a new option needs a row and no change to the loop. In the
// short rows the comma operator stores the value and then returns success. A repeated option
// overwrites its earlier value; only --satellite collects them.
const OptionRow kOptionRows[] = {
    {"--settings", true, [](Reading& r, const std::string& v) { return r.given.settingsFile = v, success(); }},
    {"--elements", true, [](Reading& r, const std::string& v) { return r.given.elements = v, success(); }},
    {"--satellite", true,
     [](Reading& r, const std::string& v) { return r.given.satellites.push_back(v), success(); }},
    {"--station", true, [](Reading& r, const std::string& v) { return r.given.station = v, success(); }},
    {"--downlink", true, [](Reading& r, const std::string& v) { return r.given.downlink = v, success(); }},
    {"--uplink", true, [](Reading& r, const std::string& v) { return r.given.uplink = v, success(); }},
    {"--start", true,
     [](Reading& r, const std::string& v) {
       // Sets the whole second and the milliseconds together, so a later --start replaces both.
       return parseStartText(v, r.nowUnixSeconds, r.options.startUnixSeconds, r.options.startMillis)
                  ? success()
                  : badValue("--start", v);
     }},
    {"--step", true,
     [](Reading& r, const std::string& v) {
       // Zero is refused, as the table would never advance.
       const auto step = wholeNumberOf(v, 1, kMostSteps);
       if (!step) return badValue("--step", v);
       r.options.stepSeconds = *step;
       return success();
     }},
    {"--count", true,
     [](Reading& r, const std::string& v) {
       // Zero is a valid count. A negative one is refused because runPassesCommand takes a
       // negative count to mean that none was given.
       const auto count = wholeNumberOf(v, 0, kMostRows);
       if (!count) return badValue("--count", v);
       r.options.count = *count;
       return success();
     }},
    {"--max-days", true,
     [](Reading& r, const std::string& v) {
       // Only the sign is checked here; runPassesCommand turns the days into steps and refuses a
       // search that leaves the supported years.
       const auto days = floatOf(v);
       if (!days || !(*days > 0)) return badValue("--max-days", v);
       r.options.maxDays = *days;
       return success();
     }},
    {"--exact", false, [](Reading& r, const std::string&) { return r.options.exact = true, success(); }},
    {"--all", false, [](Reading& r, const std::string&) { return r.options.allSatellites = true, success(); }},
    {"--hours", true, readHours},
    {"--min-elevation", true, readMinElevation},
    {"--format", true, readFormat},
    {"--model", true, readModel},
    {"--dut1", true, readDut1},
    {"--no-settings", false, [](Reading& r, const std::string&) { return r.given.noSettings = true, success(); }},
    {"--transmitter", true,
     [](Reading& r, const std::string& v) {
       // An empty uuid stands for no transmitter in the later checks, so "--transmitter=" must not
       // pass as one.
       if (v.empty()) return badValue("--transmitter", v);
       return r.options.transmitterUuid = v, success();
     }},
    {"--passband-place", true,
     [](Reading& r, const std::string& v) {
       const auto hz = floatOf(v);
       // 0 is allowed and is the low edge itself; the optional keeps it apart from the default
       // centre.
       if (!hz || !std::isfinite(*hz) || *hz < 0) return badValue("--passband-place", v, " (Hz from the low edge)");
       r.options.passbandPlaceHz = *hz;
       return success();
     }},
    {"--threads", true,
     [](Reading& r, const std::string& v) {
       // The upper limit also keeps the narrowing to unsigned exact.
       const auto threads = wholeNumberOf(v, 1, kMostThreads);
       if (!threads) return badValue("--threads", v, " (1 to " + std::to_string(kMostThreads) + ")");
       r.options.threads = static_cast<unsigned>(*threads);
       return success();
     }},
};

// An option given to a command it does not serve, or two that do not go
// together: failed with the refusal.
Status optionsFitCommand(const CommandLine& line, const Given& given) {
  // Runs after the whole command line is read, because the command may stand after its options,
  // and before the settings file is opened, so such a mistake is reported whatever state the file
  // is in.
  const PredictOptions& o = line.options;
  const std::string& command = line.command;
  // `exact` is true only for passes, so the tests below can use it without naming the command
  // again.
  const bool schedule = command == "schedule", exact = command == "passes" && o.exact;
  if (o.exact && command != "passes") return failedWith("--exact is for passes");
  if (o.allSatellites && !schedule) return failedWith("--all is for schedule");
  if (given.hours && !schedule) return failedWith("--hours is for schedule");
  if (given.minElevation && !schedule && !exact) return failedWith("--min-elevation is for passes --exact and schedule");
  // --all already takes every satellite of the file, so a list beside it would contradict it.
  if (o.allSatellites && !given.satellites.empty()) return failedWith("--all or --satellite, not both");
  if (!o.transmitterUuid.empty() && command != "ephemeris" && !exact && !schedule)
    return failedWith("--transmitter is for ephemeris, passes --exact and schedule");
  // Without a transmitter there is no passband for the place to lie in.
  if (o.passbandPlaceHz && o.transmitterUuid.empty()) return failedWith("--passband-place goes with --transmitter");
  if (given.noSettings && given.settingsFile) return failedWith("--settings or --no-settings, not both");
  // Default means that no --format was given, which fits every command.
  if (o.format != OutputFormat::Default) {
    if (command == "ephemeris" && o.format == OutputFormat::Text) return failedWith("ephemeris prints csv or json");
    // The report lines of plain passes have one form only, so even --format text is refused.
    if (command == "passes" && !o.exact) return failedWith("--format is for passes --exact");
  }
  return success();
}

// Success when the station given is on the Earth (the ranges the settings
// file keeps), else failed with why not.
Status stationOnEarth(const StationSettings& s) {
  // The member pointer serves twice: it reads the value and finds the settings row whose range
  // applies. The first value out of range is the one reported.
  const struct {
    const char* what;
    float StationSettings::*field;
    const char* unit;
  } values[] = {{"latitude", &StationSettings::latitudeDeg, ""},
                {"longitude", &StationSettings::longitudeDeg, ""},
                {"height", &StationSettings::heightM, " m"}};
  for (const auto& v : values) {
    if (settingUsable(s, settingRow(v.field))) continue;
    // A latitude of 95 is reported with its value and the allowed range; only the height carries a
    // unit.
    return failedWith(std::string("the station's ") + v.what + ' ' + generalText(double(s.*v.field), 6) +
                      " is outside " + rangeText(*validRange(s, settingRow(v.field)), "..") + v.unit);
  }
  return success();
}

// A frequency given: within what the settings file keeps.
std::optional<double> frequencyOf(std::string_view text, double StationSettings::*field) {
  // Kept as a double: near 435 MHz neighbouring 32-bit numbers are 2^-15 MHz apart, about 30 Hz.
  double value = 0;
  if (text.find_first_not_of(" \t") == std::string_view::npos || !parseNumericReply(text, value)) return std::nullopt;
  // The range check works on a whole settings object, so the value is tried in a scratch one and
  // the real settings stay untouched until it is accepted.
  StationSettings s;
  s.*field = value;
  if (!settingUsable(s, settingRow(field))) return std::nullopt;
  return value;
}

}  // namespace

// Empty when the line was not refused.
std::string refusalText(const CommandLine& line) {
  return line.refusal ? plainFailureText(line.refusal->failure) : std::string();
}

// Looks for --help and --version first, then reads the options, checks that they fit the command,
// loads the settings file and lays the options over it. The first mistake ends the parse with a
// refusal. Whoever calls this must look at the action before using the options.
CommandLine parsePredictCommandLine(const std::vector<std::string>& arguments, long long nowUnixSeconds) {
  CommandLine line;
  // Set before the options are read, so that --start and --threads simply overwrite them.
  line.options.startUnixSeconds = nowUnixSeconds;
  line.options.threads = processorsToRunOn();
  Given given;
  // Refers to `line.options` and `given`, so both must stay in place until the option loop has
  // ended.
  Reading reading{line.options, given, nowUnixSeconds};
  // --help and --version win wherever they stand among the options.
  for (const std::string& argument : arguments) {
    // What follows "--" is not an option, so a "--help" there does not count.
    if (argument == "--") break;
    // Arguments are compared without regard to what precedes them: "--elements --help" also prints
    // the help. -h is known only here and has no row in the table.
    if (argument == "--help" || argument == "-h") {
      CommandLine help;
      help.action = CommandLine::Action::Help;
      return help;
    }
  }
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    // A separate loop after the first, so --help wins when both are given, in either order.
    if (argument == "--version") {
      CommandLine version;
      version.action = CommandLine::Action::Version;
      return version;
    }
  }
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // Only the first "--" ends the options; a second one is taken as a command and refused.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A word with a single dash is also taken as a command, so "-x" is refused as an unknown
    // command.
    if (optionsEnded || argument.substr(0, 2) != "--") {
      // Tested before the name is checked, so a second word is refused even when it repeats the
      // first command.
      if (!line.command.empty()) return refuse("one command only, not both " + line.command + " and " + std::string(argument));
      if (argument != "ephemeris" && argument != "passes" && argument != "schedule" && argument != "transmitters")
        return refuse("unknown command: " + std::string(argument));
      line.command = argument;
      continue;
    }
    std::string name(argument);
    std::optional<std::string> inlineValue;
    // Splits at the first equals sign only: "--elements=a=b" gives the value "a=b". "--elements="
    // gives an empty value, which is not the same as none.
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& candidate : kOptionRows)
      if (name == candidate.name) row = &candidate;
    if (!row) return refuse("unknown option: " + name);
    // Covers "--exact=" too, since even an empty inline value was given.
    if (!row->takesValue && inlineValue) return refuse(name + " takes no value");
    if (row->takesValue && !inlineValue) {
      if (i + 1 >= arguments.size()) return refuse(name + " needs a value");
      // The next argument is taken whatever it looks like, which lets "--uplink -435.1" pass a
      // negative number. Advancing i keeps it from being read again as an option.
      inlineValue = arguments[++i];
    }
    // The row checks its own value, and the first bad one ends the parse.
    if (const Status applied = row->apply(reading, inlineValue.value_or("")); !applied) return refuse(applied);
  }
  if (line.command.empty()) return refuse("no command given: ephemeris, passes, schedule or transmitters");
  if (const Status fits = optionsFitCommand(line, given); !fits) return refuse(fits);

  StationSettings& settings = line.options.settings;
  // Loaded only now, because --settings and --no-settings may stand anywhere on the line, and
  // before the overrides below, which it would otherwise overwrite.
  const SettingsSource source = loadCommandSettings(given.settingsFile, given.noSettings, settings);
  if (source.refusal) return refuse(*source.refusal);
  // Kept for the caller to print, as the parser writes nothing itself.
  line.warning = source.warning;
  line.options.stationFolder = source.folder;
  if (given.elements) settings.elementFileName = *given.elements;
  // Copied after the override, so it names the file that is in force.
  line.options.elementFileShown = settings.elementFileName;
  if (given.orbitModel) settings.orbitModel = *given.orbitModel;
  if (given.ut1MinusUtcS) settings.ut1MinusUtcS = *given.ut1MinusUtcS;
  for (const std::string& name : given.satellites) {
    // An empty name would be a prefix of every satellite's name.
    if (!selectsSatellite(name)) return refuse("bad value for --satellite: an empty name selects no satellite");
  }
  // The first name replaces the settings' satellite and the full list goes into the options. With
  // no --satellite the list stays empty and the settings' satellite stands.
  if (!given.satellites.empty()) settings.satelliteName = given.satellites.front();
  line.options.satellites = given.satellites;
  // Checks the form only; whether the numbers lie on the Earth is tested further down, together
  // with a station from the file.
  if (given.station && !readStation(*given.station, settings))
    return refuse("bad value for --station: " + *given.station);
  // Built once for both refusals, with the range taken from the settings row so that the message
  // follows the limits there.
  const std::string frequencies = " (MHz, " + rangeText(*settingRow(&StationSettings::downlinkMHz).valid.range, "..") + ")";
  if (given.downlink) {
    const auto mhz = frequencyOf(*given.downlink, &StationSettings::downlinkMHz);
    if (!mhz) return refuse("bad value for --downlink: " + *given.downlink + frequencies);
    settings.downlinkMHz = *mhz;  // to the hertz, as the settings keep it
  }
  if (given.uplink) {
    // Checked against the uplink's own row; a negative value marks an inverting transponder.
    const auto mhz = frequencyOf(*given.uplink, &StationSettings::uplinkMHz);
    if (!mhz) return refuse("bad value for --uplink: " + *given.uplink + frequencies);
    settings.uplinkMHz = *mhz;
  }
  // The defaults' station is no station of the operator's: a forgotten
  // --station must not give predictions for somewhere else. A list of
  // transmitters needs none.
  if (!given.station && !source.fromFile && line.command != "transmitters")
    return refuse(std::string("no station: give --station LAT,LON,HEIGHT_M or a settings file that holds it") +
                  (source.warning.empty() ? "" : " (" + source.warning + ")"));
  // A station from the settings file is the file's fault, not the command line's.
  if (const Status onEarth = stationOnEarth(settings); !onEarth)
    return refuse(CommandFailure{*onEarth.failure, given.station ? ExitStatus::Usage : ExitStatus::DataError});
  // Set last, so a line that failed any check above cannot carry the action to run.
  line.action = CommandLine::Action::Run;
  return line;
}

}  // namespace ky
