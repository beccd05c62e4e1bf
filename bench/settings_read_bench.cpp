// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the settings file: the writer's line alone, the line followed by a
// gigabyte of NUL bytes (a sparse file), and a gigabyte with no line end.
// The reader takes no more than its bound of any of them; "read_bytes" is
// what it read of the file each time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "station/settings_file.h"
#include "support/working_folder.h"

namespace ky {
namespace {

long long bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    long long value = 0;
    io >> value;
    if (key == "rchar:") return value;
  }
  return 0;
}

void readSettingsOf(benchmark::State& state) {
  const WorkingFolder folder;
  const std::string line = settingsLine(defaultSettings()) + (state.range(0) == 2 ? "" : "\r\n");
  folder.put("ky_pz1.dat", line);
  if (state.range(0) > 0 && ::truncate(folder.path("ky_pz1.dat").c_str(), off_t(1) << 30) != 0) {
    state.SkipWithError("cannot make the sparse file");
    return;
  }
  const long long before = bytesReadSoFar();
  for (auto _ : state) {
    StationSettings settings;
    benchmark::DoNotOptimize(loadSettings(settings, folder.path("ky_pz1.dat")).ok());
  }
  state.counters["read_bytes"] =
      benchmark::Counter(double(bytesReadSoFar() - before) / double(state.iterations()));
}
// 0: the line alone; 1: the line, then 1 GiB of NUL bytes; 2: 1 GiB without a line end.
BENCHMARK(readSettingsOf)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ky
