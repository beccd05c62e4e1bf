// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "hardware/hardware_state.h"
#include "hardware/radio_command.h"
#include "hardware/station_outputs.h"
#include "orbit/day_number.h"
#include "platform/platform.h"
#include "plot/track_points.h"
#include "state/loaded_satellite.h"
#include "state/pass_watch.h"
#include "state/tracking_state.h"
#include "station/satellite_memory.h"
#include "station/station_settings.h"
#include "station/transmitter_catalogue.h"
#include "station/transmitter_tuning.h"

namespace ky {

// What the tracking loop works on, handed to it by the shell: the satellite
// in force it only reads; the settings it changes only where the radio's dial
// moves the frequencies; the satellites' memories where the dial moves the
// place in a passband; the rest it keeps up to date pass by pass. A view of
// references, passed by value; it lives no longer than the run state it
// refers to.
struct TrackingParts {
  Platform& platform;
  StationSettings& settings;
  const LoadedSatellite& satellite;
  std::optional<DayNumber>& clockNow;  // the pass search starts from it
  TrackingState& tracking;
  PassWatch& passWatch;
  TrackPoints& trackPoints;
  RotatorState& rotator;
  DopplerState& doppler;
  RadioState& radio;
  StationOutputs& equipment;
  TransmitterTuning& tuning;
  SatelliteMemories& satellites;
  TransmitterCatalogue& transmitters;

  // The outputs one output step sends through.
  EquipmentOutputs outputs() const { return equipment.outputs(settings.lptAddress); }
};

}  // namespace ky
