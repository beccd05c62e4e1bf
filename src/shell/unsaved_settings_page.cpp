// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/unsaved_settings_page.h"

#include <filesystem>
#include <system_error>

#include "format/field_room.h"
#include "platform/key_codes.h"

namespace ky {
namespace {

constexpr int kColumn = 10;
constexpr std::size_t kRoom = Framebuffer::kColumns - kColumn + 1;  // to column 80

}  // namespace

bool offerGoingBack(Platform& platform, const std::string& folder, const std::string& reason) {
  Framebuffer& screen = platform.screen;
  screen.clear();
  screen.setPalette(0, 0, 0, 40);
  screen.setTextColour(14);
  screen.printAt(11, kColumn, kSettingsNotSaved);
  screen.printAt(13, kColumn, "The settings could not be written in the folder");
  screen.printAt(14, kColumn, cutFrontToRoom(folder, kRoom));  // a long path keeps its end
  screen.printAt(15, kColumn, cutToRoom(reason, kRoom));
  screen.printAt(17, kColumn, "<esc>  back to the main screen, the changes kept in memory: make the");
  screen.printAt(18, kColumn, "       folder writable (or note the values) and leave again with F7");
  screen.printAt(20, kColumn, "<F7>   leave without saving them");
  try {
    for (;;) {
      const char last = lastCharOf(platform.host.waitKey());
      if (last == kEsc) return true;
      if (last == scan::F7) return false;
    }
  } catch (const QuitRequested&) {
    return false;
  }
}

std::string settingsFolderOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return fs::path(path).parent_path().string();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  if (!error) absolute = resolved;
  return absolute.parent_path().string();
}

}  // namespace ky
