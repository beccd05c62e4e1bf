/*
 * Gives a test its own directory for as long as the object lives, and resolves the names passed to
 * it against that directory.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace ky {

// A fresh folder under /tmp for one test, removed with all it holds.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char name[] = "/tmp/ky_shell_XXXXXX";
    if (::mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    path_ = name;
  }
  ~ScratchFolder() {
    // With an error code, remove_all reports a filesystem failure here instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string path(const std::string& name) const { return (path_ / name).string(); }

  void put(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  // A file that cannot be opened reads as an empty string.
  std::string contentOf(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace ky
