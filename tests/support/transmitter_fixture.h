// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of real-shaped SatNOGS entries (tests/data/station/transmitters.json).
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "station/transmitter_json.h"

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

}  // namespace ky
