#pragma once
#include "hardware/hardware_state.h"
#include "hardware/port_output.h"
#include "hardware/radio_frequency.h"
#include "hardware/station_outputs.h"
#include "orbit/day_number.h"
#include "orbit/element_set.h"
#include "orbit/orbit_model.h"
#include "platform/platform.h"
#include "state/search_state.h"
#include "state/tracking_state.h"
#include "station/settings_table.h"
#include "station/station_settings.h"

namespace ky {

// All run state, owned in one place and passed by reference to every screen:
// it lives for the whole run and nothing of it is reset when a mode starts.
struct Program {
  explicit Program(Platform platform) : platform(platform) {}

  Platform platform;
  StationSettings settings;
  ElementSet elements;
  OrbitModel model;
  bool elementsLoaded = false;  // an element set (or the sun) is in force
  // The settings file read at start was there but damaged: the exit keeps it
  // aside before it writes the settings in force.
  bool keepDamagedSettings = false;
  // What the settings file last held, value by value (as read at start, the
  // defaults where it failed, or as written at exit): the exit writes it in
  // place of a value the file cannot hold.
  StationSettings settingsInFile = defaultSettings();
  DayNumber clockNow;           // the last clock reading of the tracking mode
  TrackingState tracking;
  TrackPoints trackPoints;
  SearchState search;
  RotatorState rotator;
  DopplerState doppler;
  RadioState radio;
  // The rotator and Doppler outputs the settings' addresses choose.
  StationOutputs equipment{platform.port, settings};
};

// The outputs one output step sends through.
inline EquipmentOutputs outputsOf(Program& program) { return program.equipment.outputs(); }

// The port as the settings address it.
inline PortTarget portTarget(Program& program) { return {program.platform.port, program.settings.lptAddress}; }

}  // namespace ky
