// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/field_room.h"

#include "format/utf8_text.h"

namespace ky {

// Fits text to a field's width by turning character counts into byte offsets for the cut. The mark
// takes one column itself, so room - 1 characters stay.
std::string cutToRoom(std::string_view text, std::size_t room) {
  if (characterCount(text) <= room) return std::string(text);
  // Without this, room - 1 would wrap to a huge count.
  if (room == 0) return {};
  std::string shown(text.substr(0, bytesOfFirst(text, room - 1)));
  shown += kCutEndMark;
  return shown;
}

std::string cutFrontToRoom(std::string_view text, std::size_t room) {
  if (characterCount(text) <= room) return std::string(text);
  if (room == 0) return {};
  std::string shown(kCutFrontMark);
  shown += text.substr(startOfLast(text, room - 1));
  return shown;
}

std::string fillRoom(std::string_view text, std::size_t room) {
  std::string shown = cutToRoom(text, room);
  shown.append(room - characterCount(shown), ' ');
  return shown;
}

}  // namespace ky
