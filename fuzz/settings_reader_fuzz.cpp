// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>

#include "fuzz_input_file.h"
#include "station/settings_file.h"

namespace {

const std::string& path(const std::string& content) {
  static std::string file;
  file = writeFuzzInput(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
  return file;
}

// Every value of the record is one the program can use.
void checkUsable(const ky::StationSettings& settings) {
  for (const ky::SettingRow& row : ky::settingsTable()) {
    if (!ky::settingUsable(settings, row)) std::abort();
  }
}

// Writes the settings as the program does at exit and reads them back as the
// next start does: every setting the file can hold must come back, and one it
// cannot hold comes back as its default.
void checkReadsBack(const ky::StationSettings& settings) {
  const std::string line = ky::settingsLine(settings) + "\r\n";
  ky::StationSettings again;
  if (!ky::loadSettings(again, path(line)).ok()) std::abort();
  if (ky::settingsLine(again) != ky::settingsLine(settings)) std::abort();
  checkUsable(again);
  const ky::StationSettings written = ky::writableSettings(settings, ky::defaultSettings()).values;
  if (again.satelliteName != written.satelliteName || again.elementFileName != written.elementFileName)
    std::abort();
  if (ky::settingsTextFits(settings.satelliteName) && again.satelliteName.size() <= ky::kNameBytes &&
      again.satelliteName != settings.satelliteName)
    std::abort();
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

// Any file: what reads is all usable and reads back the same; what does not
// read leaves, with the defaults applied, a record whose every value can be
// used and written. After the writer's line, nothing in the file counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ky::StationSettings settings;
  const ky::Status read = ky::loadSettings(settings, path(input));
  if (read.ok()) {
    checkUsable(settings);
    checkReadsBack(settings);
  } else {
    if (read.failure->what.empty() && read.failure->errorNumber == 0) std::abort();
    ky::applyDefaultSettings(settings);
    checkUsable(settings);
    checkReadsBack(settings);
  }

  // The writer's line, then the input as whatever follows it in the file.
  ky::StationSettings line = ky::defaultSettings();
  line.satelliteName = promptName(data, size);
  line.elementFileName = promptName(data + size / 2, size - size / 2);
  const std::string written = ky::settingsLine(line) + "\r\n";
  ky::StationSettings followed;
  if (!ky::loadSettings(followed, path(written + input)).ok()) std::abort();
  if (ky::settingsLine(followed) != ky::settingsLine(line)) std::abort();
  checkReadsBack(line);
  return 0;
}
