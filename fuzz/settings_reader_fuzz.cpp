// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>

#include "fuzz_input_file.h"
#include "station/settings_file.h"

namespace {

// Writes the settings as the program does at exit and reads them back as the
// next start does: every setting the file can hold must come back, and one it
// cannot hold comes back as its default.
void checkReadsBack(const ky::StationSettings& settings) {
  const std::string line = ky::settingsLine(settings) + "\r\n";
  ky::StationSettings again;
  if (!ky::readSettings(again, writeFuzzInput(reinterpret_cast<const std::uint8_t*>(line.data()), line.size())))
    std::abort();
  if (ky::settingsLine(again) != ky::settingsLine(settings)) std::abort();
  const ky::StationSettings written = ky::writableSettings(settings, ky::defaultSettings()).values;
  if (again.satelliteName != written.satelliteName || again.elementFileName != written.elementFileName)
    std::abort();
  if (ky::settingsTextFits(settings.satelliteName) && again.satelliteName != settings.satelliteName) std::abort();
  if (ky::settingsTextFits(settings.elementFileName) && again.elementFileName != settings.elementFileName) std::abort();
}

// A name as the F4 prompt gives it from the typed characters: printable, no
// comma (refused), no leading quote (that reply runs to the next quote), no
// blanks at either end.
std::string promptName(const std::uint8_t* data, std::size_t size) {
  std::string name;
  for (std::size_t i = 0; i < size && name.size() < 70; ++i) {
    const char c = char(data[i]);
    if (static_cast<unsigned char>(c) >= 32 && c != ',') name.push_back(c);
  }
  while (!name.empty() && (name.front() == ' ' || name.front() == '"')) name.erase(0, 1);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ky::StationSettings settings;
  if (ky::readSettings(settings, writeFuzzInput(data, size))) checkReadsBack(settings);
  ky::applyDefaultSettings(settings);
  settings.satelliteName = promptName(data, size);
  settings.elementFileName = promptName(data + size / 2, size - size / 2);
  checkReadsBack(settings);
  return 0;
}
