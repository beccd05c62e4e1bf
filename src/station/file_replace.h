#pragma once
#include <string>
#include <string_view>

namespace ky {

// Puts `content` in place of the file `target` so that no moment and no
// failure leaves it damaged or half written: the content is written to a new
// file beside it, flushed to the disk, the present file is kept as
// "<target>.old", and the new one is renamed over the target. Returns an
// empty string on success, else a short reason ("cannot write <file>:
// <why>"); on failure the target is as it was and no temporary file is left.
std::string replaceFileKeepingOld(const std::string& target, std::string_view content);

}  // namespace ky
