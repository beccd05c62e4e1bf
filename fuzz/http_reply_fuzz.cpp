// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "station/element_address.h"
#include "station/http_reply_head.h"

// A server's reply head and an address typed on the F4 page are outside
// input: any bytes are taken without harm, a time kept is never in the
// future, a wait asked for stays within its bound, and every date read is
// written back as the same moment.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int64_t kNow = 1'800'000'000;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ky::ReplyHead head;
  std::string_view rest = input;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
    rest.remove_prefix(line.size());
    ky::takeHeadLine(head, line, kNow);
    if (const auto at = ky::httpDateUnixS(line); at && ky::httpDateUnixS(ky::httpDateText(*at)) != at) std::abort();
    if (const auto wait = ky::retryAfterSeconds(line, kNow); wait && (*wait < 0 || *wait > ky::kLongestRetryAfterS))
      std::abort();
  }
  if (head.status && (*head.status < 100 || *head.status > 999)) std::abort();
  if (head.lastModifiedUnixS && (*head.lastModifiedUnixS < 0 || *head.lastModifiedUnixS > kNow)) std::abort();
  if (head.lastModifiedUnixS && head.lastModifiedRefused) std::abort();
  if (head.retryAfterS && (*head.retryAfterS < 0 || *head.retryAfterS > ky::kLongestRetryAfterS)) std::abort();
  const ky::Result<ky::ElementAddress> address = ky::readElementAddress(input);
  if (address.ok() == address.failure.has_value()) std::abort();
  if (address && address.value->scheme == ky::ElementAddress::Scheme::File &&
      (address.value->filePath.empty() || address.value->filePath.find('\0') != std::string::npos))
    std::abort();
  return 0;
}
