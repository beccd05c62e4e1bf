// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The readers take file names, so each input is written to one scratch file
// in a private folder of the fuzzing process.
inline std::string writeFuzzInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string folder = "/tmp/ky_fuzz_" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    return folder + "/input";
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}
