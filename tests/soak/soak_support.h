// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the long runs measure about the process itself: resident memory,
// open file descriptors and the elapsed wall time, plus the station they use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "station/station_settings.h"
#include "support/tracking_station.h"

namespace ky {

inline constexpr long kMegabyte = 1024 * 1024;

// AddressSanitizer keeps freed blocks in quarantine and its own shadow
// memory, so resident memory says nothing about the program there (its leak
// checker watches instead); every other check of the long runs still holds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentMemoryTellsGrowth = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kResidentMemoryTellsGrowth = false;
#else
inline constexpr bool kResidentMemoryTellsGrowth = true;
#endif
#else
inline constexpr bool kResidentMemoryTellsGrowth = true;
#endif

// Resident set size in bytes, from /proc/self/statm (second field, in pages).
inline long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long sizePages = 0, residentPages = 0;
  statm >> sizePages >> residentPages;
  return residentPages * ::sysconf(_SC_PAGESIZE);
}

inline long openFileDescriptors() {
  const std::filesystem::directory_iterator all("/proc/self/fd");
  return long(std::distance(all, std::filesystem::directory_iterator{}));
}

// Resident memory taken once as the baseline and then sampled: the rise of
// the largest sample over the baseline is what "flat" is judged by.
struct MemoryWatch {
  long atStart = residentBytes();
  long baseline = 0;
  long highest = 0;
  long atEnd = 0;

  void takeBaseline() { baseline = highest = residentBytes(); }
  void sample() { highest = std::max(highest, residentBytes()); }
  void finish() {
    atEnd = residentBytes();
    highest = std::max(highest, atEnd);
  }
  long rise() const { return highest - baseline; }
};

// The elapsed wall time of a run, for the record.
struct RunTimer {
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
};

// Writes the figures into the test's XML properties and onto standard output.
inline void recordFigures(const std::string& run, const MemoryWatch& memory, double seconds) {
  const auto kib = [](long bytes) { return std::to_string(bytes / 1024); };
  ::testing::Test::RecordProperty("resident_start_kib", kib(memory.atStart));
  ::testing::Test::RecordProperty("resident_baseline_kib", kib(memory.baseline));
  ::testing::Test::RecordProperty("resident_highest_kib", kib(memory.highest));
  ::testing::Test::RecordProperty("resident_end_kib", kib(memory.atEnd));
  ::testing::Test::RecordProperty("run_seconds", std::to_string(seconds));
  std::printf("[ figures  ] %s: resident start %s KiB, baseline %s KiB, highest %s KiB, end %s KiB;"
              " %.2f s\n",
              run.c_str(), kib(memory.atStart).c_str(), kib(memory.baseline).c_str(),
              kib(memory.highest).c_str(), kib(memory.atEnd).c_str(), seconds);
}

inline std::string soakElementFile() { return std::string(KY_TEST_DATA) + "/soak/soak.tle"; }

// A station under the passes of KYSAT-1, with a port and Doppler settings
// that make the rotator and the Doppler rules act.
inline StationSettings soakStation() {
  StationSettings s = trackingStation();
  s.elementFileName = soakElementFile();
  s.restElevationDeg = 0;
  s.restAzimuthDeg = 180;
  s.rotatorEnabled = 1;
  return s;
}

}  // namespace ky
