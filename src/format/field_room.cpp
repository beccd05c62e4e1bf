#include "format/field_room.h"

namespace ky {

std::string cutToRoom(std::string_view text, std::size_t room) {
  if (text.size() <= room) return std::string(text);
  if (room == 0) return {};
  std::string shown(text.substr(0, room - 1));
  shown += kCutEndMark;
  return shown;
}

std::string cutFrontToRoom(std::string_view text, std::size_t room) {
  if (text.size() <= room) return std::string(text);
  if (room == 0) return {};
  std::string shown(1, kCutFrontMark);
  shown += text.substr(text.size() - (room - 1));
  return shown;
}

std::string fillRoom(std::string_view text, std::size_t room) {
  std::string shown = cutToRoom(text, room);
  shown.resize(room, ' ');
  return shown;
}

}  // namespace ky
