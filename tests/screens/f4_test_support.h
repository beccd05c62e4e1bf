#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/framebuffer.h"

namespace ky::f4test {

// Runs a test in a fresh temporary directory, so a screen that reads or
// writes files by plain name meets nothing left over.
class ScopedWorkingDirectory {
 public:
  ScopedWorkingDirectory() : previous_(std::filesystem::current_path()) {
    char pattern[] = "/tmp/ky_f4_XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    if (made) {
      path_ = made;
      std::filesystem::current_path(path_);
    }
  }
  ~ScopedWorkingDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline std::string fixture(const std::string& name) {
  return std::string(KY_TEST_DATA) + "/screens/f4/" + name;
}

// `length` characters of a row from `column` on (1-based), as on the screen.
inline std::string textAt(const Framebuffer& screen, int row, int column, std::size_t length) {
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
}

// A row with its trailing blanks removed.
inline std::string trimmedRow(const Framebuffer& screen, int row) {
  std::string text = screen.rowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace ky::f4test
