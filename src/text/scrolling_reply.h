#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace ky {

// As readReplyLine, for replies longer than what is left of the row (an
// address): up to `maxLength` characters are taken, and the row shows the
// last ones typed. Enter ends the line; Backspace takes one back.
std::string readScrollingReply(Platform& platform, std::string_view promptText, std::size_t maxLength);

}  // namespace ky
