// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ky {

// A value longer than the room of its field is never let run into the next
// field: it is shown cut, with a mark where the rest was left out. The right
// and left double angle quotes (page codes 175 and 174) are marks no name,
// path or number of the program's own shows. Rooms and cuts count
// characters (screen cells), not bytes, and a cut never splits a character.
inline constexpr std::string_view kCutEndMark = "\u00bb";    // more of the value follows
inline constexpr std::string_view kCutFrontMark = "\u00ab";  // the value began further left

// `text` in at most `room` columns: whole when it fits, else its first
// room - 1 characters and kCutEndMark.
std::string cutToRoom(std::string_view text, std::size_t room);

// The same, keeping the end (a path shows its file name): kCutFrontMark and
// the last room - 1 characters.
std::string cutFrontToRoom(std::string_view text, std::size_t room);

// Exactly `room` columns: `text` cut as cutToRoom does and padded with
// blanks, so that it covers everything an earlier value left in the field.
std::string fillRoom(std::string_view text, std::size_t room);

}  // namespace ky
