// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/unsaved_settings_page.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "format/field_room.h"
#include "platform/key_codes.h"

namespace ky {
namespace {

constexpr int kColumn = 10;
constexpr std::size_t kRoom = Framebuffer::kColumns - kColumn + 1;  // to column 80

// The page's rows from row 11: its title, what went wrong, the folder, why,
// and the two ways on; then waits for Esc (true) or F7.
struct UnsavedPage {
  std::string_view what;
  const std::string& folder;
  const std::string& reason;
  std::string_view back[2];
  std::string_view leave;
};

bool showUnsavedPage(Platform& platform, const UnsavedPage& page) {
  Framebuffer& screen = platform.screen;
  screen.clear();
  screen.setPalette(0, 0, 0, 40);
  screen.setTextColour(14);
  screen.printAt(11, kColumn, kSettingsNotSaved);
  screen.printAt(13, kColumn, page.what);
  screen.printAt(14, kColumn, cutFrontToRoom(page.folder, kRoom));  // a long path keeps its end
  screen.printAt(15, kColumn, cutToRoom(page.reason, kRoom));
  screen.printAt(17, kColumn, page.back[0]);
  screen.printAt(18, kColumn, page.back[1]);
  screen.printAt(20, kColumn, page.leave);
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

}  // namespace

bool offerGoingBack(Platform& platform, const std::string& folder, const std::string& reason) {
  return showUnsavedPage(platform, {"The settings could not be written in the folder",
                                    folder,
                                    reason,
                                    {"<esc>  back to the main screen, the changes kept in memory: make the",
                                     "       folder writable (or note the values) and leave again with F7"},
                                    "<F7>   leave without saving them"});
}

bool offerGoingBackUnread(Platform& platform, const std::string& folder, const std::string& reason) {
  return showUnsavedPage(platform, {"The settings file could not be read at the start: it is not replaced",
                                    folder,
                                    reason,
                                    {"<esc>  back to the main screen, the changes kept in memory: move the",
                                     "       file aside (or note the values) and leave again with F7"},
                                    "<F7>   leave without saving them; the file stays as it is"});
}

std::string settingsFolderOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  // Without an absolute path the folder is taken from the path as given, which is empty for a bare
  // file name.
  if (error) return fs::path(path).parent_path().string();
  // Links are resolved before the file name is dropped, so a linked settings file gives its
  // target's folder. If that fails, the absolute path stands.
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  if (!error) absolute = resolved;
  return absolute.parent_path().string();
}

}  // namespace ky
