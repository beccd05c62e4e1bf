// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "format/utf8_text.h"
#include "platform/code_page.h"
#include "format/field_room.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// True when `part` starts at a character of `text` (as the screen counts
// them) and ends at one.
bool wholeCharacters(std::string_view text, std::size_t begin, std::size_t end) {
  bool beginFound = begin == 0 || begin == text.size(), endFound = end == 0 || end == text.size();
  for (std::size_t at = 0; at < text.size(); at += ky::characterAt(text, at).length) {
    beginFound = beginFound || at == begin;
    endFound = endFound || at == end;
  }
  return beginFound && endFound;
}

}  // namespace

// Any bytes in a field of any room: the cut fits the room in screen cells,
// keeps whole characters of the text (and all of them when it fits), and
// every byte of the text lands in exactly one cell.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t room = data[0] % 90;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t count = ky::characterCount(text);
  require(ky::pageCodesOf(text).size() == count);

  const std::string cut = ky::cutToRoom(text, room);
  const std::string front = ky::cutFrontToRoom(text, room);
  if (count <= room) {
    require(cut == text && front == text);
  } else {
    require(ky::characterCount(cut) == room && ky::characterCount(front) == room);
    if (room > 0) {
      const std::size_t kept = cut.size() - ky::kCutEndMark.size();
      require(cut.compare(0, kept, text.substr(0, kept)) == 0 && wholeCharacters(text, 0, kept));
      const std::size_t tail = front.size() - ky::kCutFrontMark.size();
      require(front.compare(ky::kCutFrontMark.size(), tail, text.substr(text.size() - tail)) == 0 &&
              wholeCharacters(text, text.size() - tail, text.size()));
    }
  }
  require(ky::characterCount(ky::fillRoom(text, room)) == room);
  return 0;
}
