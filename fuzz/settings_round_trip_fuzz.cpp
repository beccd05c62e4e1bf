// SPDX-License-Identifier: GPL-3.0-or-later
// Values 19 to 23 and the frequencies through the writer and back through
// the reader: what the file can hold comes back as it was (the frequencies to
// the hertz), what it cannot hold (a frequency past 300 GHz, a text too long
// or with a quote or a control character) is never written and comes back as
// the last good value, and the writer says so for each.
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

// A frequency the settings keep: below 300 GHz either way.
bool usableFrequency(double value) { return std::isfinite(value) && std::fabs(value) <= 300000; }

// The frequency read back for one written: the same hertz, or the last good
// value where the settings cannot keep it.
bool frequencyCameBack(double written, double read, double lastGood) {
  if (!usableFrequency(written)) return read == lastGood;
  return hertzOf(read) == hertzOf(written);
}

// A text the file can hold in the field.
bool textFits(const std::string& text, Text field) {
  ky::StationSettings s;
  s.*field = text;
  return ky::settingsTextFits(text) && ky::settingUsable(s, ky::settingRow(field));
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
    const std::string expected = textFits(typed, field) ? typed : textFits(good, field) ? good : "";
    if (read.*field != expected) std::abort();
    refused += textFits(typed, field) ? 0 : 1;
  }
  if (!frequencyCameBack(settings.downlinkMHz, read.downlinkMHz, lastGood.downlinkMHz)) std::abort();
  if (!frequencyCameBack(settings.uplinkMHz, read.uplinkMHz, lastGood.uplinkMHz)) std::abort();
  refused += usableFrequency(settings.downlinkMHz) ? 0 : 1;
  refused += usableFrequency(settings.uplinkMHz) ? 0 : 1;
  if (writable.notices.size() != refused) std::abort();
  return 0;
}
