// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/hardware_state.h"
#include "hardware/port_output.h"
#include "hardware/radio_command.h"
#include "hardware/station_outputs.h"
#include <optional>
#include <string>

#include "orbit/day_number.h"
#include "platform/platform.h"
#include "platform/watched_host.h"
#include "plot/track_points.h"
#include "state/loaded_satellite.h"
#include "state/pass_watch.h"
#include "state/tracking_state.h"
#include "station/satellite_memory.h"
#include "station/settings_table.h"
#include "station/station_settings.h"
#include "station/transmitter_catalogue.h"
#include "station/transmitter_tuning.h"

namespace ky {

// All run state, owned in one place: it lives for the whole run and nothing
// of it is reset when a mode starts. Only the shell holds it; each page and
// each tracking step is given the parts it reads (const) and the parts it
// changes, so that what a page may touch shows in its signature. Neither
// copied nor moved: the equipment and those views hold references into it.
struct Program {
  explicit Program(Platform machine)
      : keyWaits(machine.host), platform{machine.screen, keyWaits, machine.clock, machine.port, machine.tones} {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  Program(Program&&) = delete;
  Program& operator=(Program&&) = delete;

  // The machine's host, through which every key is waited for: while a page
  // other than the main screen and tracking is open it keeps the pass tones'
  // moments (shell/page_tones.h).
  WatchedHost keyWaits;
  Platform platform;
  StationSettings settings;
  // The satellite the main screen loaded last; none before the first load
  // and after one that failed.
  std::optional<LoadedSatellite> satellite;
  // The settings file read at start was there but damaged: the exit keeps it
  // aside before it writes the settings in force.
  bool keepDamagedSettings = false;
  // Why the settings file could not be read at start ("permission denied"),
  // "" when it could or was not there: the exit does not replace a file
  // whose settings it never saw.
  std::string settingsUnreadable;
  // What the settings file last held, value by value (as read at start, the
  // defaults where it failed, or as written at exit): the exit writes it in
  // place of a value the file cannot hold.
  StationSettings settingsInFile = defaultSettings();
  // The last clock reading of the tracking mode; none before its first pass.
  std::optional<DayNumber> clockNow;
  // The lowest elevation the pass schedule (F2) lists passes above, for the
  // run: set with "e" there.
  double scheduleMinElevationDeg = 0;
  // How many hours ahead it lists, 1 to 240: set with "h" there.
  double scheduleHours = 24;
  // What the station remembers of each satellite's radio (the transmitter
  // chosen, the place in its passband, a tone), as read from
  // ky_pz-satellites.dat at start and changed since; written at the exit.
  SatelliteMemories satellites;
  std::string satellitesInFile;  // the file's text as read or last written
  // The file read at start was damaged: the exit keeps it aside before it
  // writes the memories in force.
  bool keepDamagedSatellites = false;
  // The transmitter data of the station folder.
  TransmitterCatalogue transmitters;
  // What the radio is tuned to for the satellite tracked.
  TransmitterTuning tuning;
  TrackingState tracking;
  // The pass ahead of the satellite in force, for the main and tracking
  // screens' countdown, the pass's line on the plot and its tones.
  PassWatch passWatch;
  TrackPoints trackPoints;
  RotatorState rotator;
  DopplerState doppler;
  RadioState radio;
  // The rotator and Doppler outputs, configured with the settings' addresses.
  StationOutputs equipment{platform.port};
};

// The satellite in force: tracking and the search are reached only from a
// main screen that loaded one (std::bad_optional_access otherwise).
inline const LoadedSatellite& satelliteInForce(const Program& program) { return program.satellite.value(); }

// The outputs one output step sends through.
inline EquipmentOutputs outputsOf(Program& program) { return program.equipment.outputs(program.settings.lptAddress); }

// The equipment set up with the addresses and status the settings hold now.
inline void configureEquipment(Program& program) { program.equipment.configure(equipmentConfigOf(program.settings)); }

// The port as the settings address it.
inline PortTarget portTarget(Program& program) { return {program.platform.port, program.settings.lptAddress}; }

}  // namespace ky
