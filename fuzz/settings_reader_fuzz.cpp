#include <cstdlib>

#include "fuzz_input_file.h"
#include "shell/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ky::StationSettings settings;
  if (ky::readSettings(settings, writeFuzzInput(data, size))) {
    // Whatever was read must survive its own written form.
    const std::string line = ky::settingsLine(settings) + "\r\n";
    ky::StationSettings again;
    if (!ky::readSettings(again, writeFuzzInput(reinterpret_cast<const std::uint8_t*>(line.data()), line.size())))
      std::abort();
    if (ky::settingsLine(again) != ky::settingsLine(settings)) std::abort();
  }
  return 0;
}
