// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of real-shaped SatNOGS entries (tests/data/station/transmitters.json).
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "station/station_settings.h"
#include "station/transmitter_json.h"
#include "support/many_sets.h"

namespace ky {

inline std::string transmitterFixtureText() {
  std::ifstream in(std::string(KY_TEST_DATA) + "/station/transmitters.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<Transmitter> transmitterFixture() {
  Result<std::vector<Transmitter>> read = parseTransmitters(transmitterFixtureText());
  if (!read.ok()) throw std::runtime_error(read.text());
  return std::move(*read.value);
}

inline Transmitter fixtureTransmitter(const std::string& uuid) {
  for (const Transmitter& t : transmitterFixture())
    if (t.uuid == uuid) return t;
  throw std::runtime_error("no " + uuid + " in the fixture");
}

// The fixture satellite of the tracking tests (tests/data/tracking/kysat.tle,
// a pass over the tracking station around 10:10 on 2026-06-21) under another
// name and catalogue number, so that a satellite's transmitters of the
// fixture above are its own: "RS-44", 44909 for a linear transponder.
inline std::string renumberedFixtureSatellite(const std::string& name, long number) {
  std::ifstream in(std::string(KY_TEST_DATA) + "/tracking/kysat.tle");
  std::string nameLine, line1, line2;
  std::getline(in, nameLine);
  std::getline(in, line1);
  std::getline(in, line2);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05ld", number);
  line1.replace(2, 5, digits);
  line2.replace(2, 5, digits);
  return name + "\n" + withElementChecksum(line1.substr(0, 68)) + "\n" + withElementChecksum(line2.substr(0, 68)) + "\n";
}

// A station that sees QO-100 (the geostationary set of
// tests/data/tracking/qo100.tle, by SGP4) at 31 degrees, from 50 N, 10 E,
// through a 9750 MHz LNB and a 1968 MHz upconverter; the rest of `base` as
// it is.
inline StationSettings qo100Station(StationSettings base) {
  base.latitudeDeg = 50;
  base.longitudeDeg = 10;
  base.heightM = 100;
  base.orbitModel = "SGP4";
  base.satelliteName = "QO-100";
  base.elementFileName = std::string(KY_TEST_DATA) + "/tracking/qo100.tle";
  base.receiveConverterMHz = 9750;
  base.transmitConverterMHz = 1968;
  return base;
}

}  // namespace ky
