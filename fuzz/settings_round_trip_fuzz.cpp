// SPDX-License-Identifier: GPL-3.0-or-later
// Values 19 to 23 and the frequencies through the writer and back through
// the reader: what the file can hold comes back as it was (the frequencies to
// the hertz), what it cannot hold is never written and comes back as the last
// good value, and the writer says so for each.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input_file.h"
#include "station/settings_file.h"

namespace {

using Text = std::string ky::StationSettings::*;
constexpr Text kOptional[] = {&ky::StationSettings::rotatorAddress, &ky::StationSettings::radioAddress,
                              &ky::StationSettings::elementsUrl, &ky::StationSettings::orbitModel,
                              &ky::StationSettings::favouriteSatellites};

long long hertzOf(double frequencyMHz) { return std::llround(frequencyMHz * 1e6); }

bool fitsAFloat(double value) { return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX); }

// The frequency read back for one written: the same hertz where 64 bits hold
// them (below 1e9 MHz), the last good value where the file cannot hold it.
bool frequencyCameBack(double written, double read, double lastGood) {
  if (!fitsAFloat(written)) return read == lastGood;
  if (std::fabs(written) < 1e9) return hertzOf(read) == hertzOf(written);
  return fitsAFloat(read);
}

}  // namespace

// The input: two frequencies (16 bytes) when there are, then texts separated
// by zero bytes: five for values 19 to 23, five more for their last good values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ky::StationSettings settings = ky::defaultSettings();
  ky::StationSettings lastGood = ky::defaultSettings();
  lastGood.downlinkMHz = 435.3;
  lastGood.uplinkMHz = -145.9;
  if (size >= 16) {
    std::memcpy(&settings.downlinkMHz, data, 8);
    std::memcpy(&settings.uplinkMHz, data + 8, 8);
    data += 16;
    size -= 16;
  }
  std::vector<std::string> texts(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      texts.emplace_back();
    } else {
      texts.back().push_back(char(data[i]));
    }
  }
  texts.resize(10);
  for (std::size_t i = 0; i < 5; ++i) {
    settings.*kOptional[i] = texts[i];
    lastGood.*kOptional[i] = texts[i + 5];
  }

  const ky::WritableSettings writable = ky::writableSettings(settings, lastGood);
  const std::string line = ky::settingsLine(writable.values) + "\r\n";
  ky::StationSettings read;
  if (!ky::readSettings(read, writeFuzzInput(reinterpret_cast<const std::uint8_t*>(line.data()), line.size())))
    std::abort();
  if (ky::settingsLine(read) + "\r\n" != line) std::abort();

  std::size_t refused = 0;
  for (const Text field : kOptional) {
    const std::string& typed = settings.*field;
    const std::string& good = lastGood.*field;
    const std::string expected = ky::settingsTextFits(typed) ? typed : ky::settingsTextFits(good) ? good : "";
    if (read.*field != expected) std::abort();
    refused += ky::settingsTextFits(typed) ? 0 : 1;
  }
  if (!frequencyCameBack(settings.downlinkMHz, read.downlinkMHz, lastGood.downlinkMHz)) std::abort();
  if (!frequencyCameBack(settings.uplinkMHz, read.uplinkMHz, lastGood.uplinkMHz)) std::abort();
  refused += fitsAFloat(settings.downlinkMHz) ? 0 : 1;
  refused += fitsAFloat(settings.uplinkMHz) ? 0 : 1;
  if (writable.notices.size() != refused) std::abort();
  return 0;
}
