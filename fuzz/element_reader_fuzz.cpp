#include "fuzz_input_file.h"
#include "shell/element_reader.h"
#include "shell/station_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ky::StationSettings settings;
  settings.elementFileName = writeFuzzInput(data, size);
  // The empty name takes the first line as the name line; a short name
  // exercises the prefix search over every line.
  for (const char* name : {"", "AO", "ISS (ZARYA)"}) {
    settings.satelliteName = name;
    ky::ElementSet elements;
    ky::loadElementSet(settings, elements);
  }
  return 0;
}
