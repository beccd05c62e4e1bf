#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ky {

// A value longer than the room of its field is never let run into the next
// field: it is shown cut, with a mark where the rest was left out. Page
// characters 175 and 174 (the right and left double angle quotes) are marks
// no name, path or number shows of itself.
inline constexpr char kCutEndMark = '\xAF';    // more of the value follows
inline constexpr char kCutFrontMark = '\xAE';  // the value began further left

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
