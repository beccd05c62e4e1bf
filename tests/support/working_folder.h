// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace ky {

// A fresh folder under /tmp that is the working directory while the object
// lives, so whatever the program opens by plain name meets nothing left over.
// At the end the previous working directory comes back and the folder goes
// with all it holds (its permissions restored first, for a test that took
// them away).
class WorkingFolder {
 public:
  WorkingFolder() : previous_(std::filesystem::current_path()) {
    char name[] = "/tmp/ky_test_XXXXXX";
    if (::mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a working folder");
    path_ = name;
    std::filesystem::current_path(path_);
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string path(const std::string& name) const { return (path_ / name).string(); }

  void put(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  std::string contentOf(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace ky
