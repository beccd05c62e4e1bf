// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"
#include "station/element_download.h"
#include "station/satellite_memory.h"
#include "station/station_settings.h"
#include "station/transmitter.h"
#include "station/transmitter_catalogue.h"

namespace ky {

// What the transmitter page works on: the satellite's memory (the choice,
// the beacon mark, the tone), which it changes; the catalogue, read again
// when a file changed (and after an update); the settings, for the files'
// names and the address the update fetches from (value 25), which "u" may
// change.
struct TransmitterPageParts {
  Platform& platform;
  StationSettings& settings;
  SatelliteMemories& memories;
  TransmitterCatalogue& catalogue;
  long catalogueNumber = 0;  // of the satellite in force; 0 for the sun, which has none
  std::string satelliteName;
  DownloadLimits limits = {};  // of the update
};

// The transmitter page ("x" on the main and the tracking screen): the
// satellite's transmitters, two rows each, the live ones first and the dead
// ones after them, dimmed: the description, the type, the modes, whether it
// is active, the downlink and uplink (ranges) in MHz to the hertz and
// "inverting" where the transponder inverts; "*" marks the one chosen, "B"
// the beacon. The arrows, PgUp/PgDn, Home and End move; Enter chooses the
// transmitter (a new one starts at its passband's centre; its description's
// CTCSS tone is taken when none is set) and "n" chooses none (the
// frequencies typed on F4), both returning; "b" marks the transmitter as the
// beacon (again: the mark goes); "c" asks for the CTCSS tone; "u" fetches
// the database's file (the address last used, value 25, else the SatNOGS
// DB's; Enter keeps it) as the element update does, and lists what it
// brought; Esc, F7 or space return without a further change. True when the
// memory changed.
bool runTransmitterPage(TransmitterPageParts parts);

// The two rows of one transmitter as the page shows them (from column 4;
// the marks first): "*B Mode V/U linear transponder ...", then its frequencies.
std::vector<std::string> transmitterRowsText(const Transmitter& t, bool chosen, bool beacon);

// The state column: "active", "inactive", "invalid", or "dead" when not alive.
std::string transmitterStateText(const Transmitter& t);

// "USB/LSB", "FM", "CW" (the downlink's mode, and the uplink's where it differs).
std::string transmitterModeText(const Transmitter& t);

// "Down 435.610000-435.670000  Up 145.935000-145.995000  inverting".
std::string transmitterFrequencyText(const Transmitter& t);

}  // namespace ky
