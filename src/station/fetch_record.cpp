// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/fetch_record.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/regular_file.h"
#include "station/file_replace.h"
#include "station/http_reply_head.h"

namespace ky {
namespace {

// Far above any record the program writes (an address and a few numbers).
constexpr std::size_t kLongestRecordBytes = std::size_t{64} * 1024;

using Json = nlohmann::json;

// Reads a whole small file, or gives nullopt when it cannot be opened, a read fails or it exceeds
// kLongestRecordBytes; a file of exactly that size still passes. An interrupted read is simply
// tried again.
std::optional<std::string> readBounded(const std::string& name) {
  const int fd = openRegularFile(name);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // End of file, error and excess share this exit so that the descriptor is closed once for
    // each; only a read of 0 bytes means the text is complete.
    if (got <= 0 || text.size() + static_cast<std::size_t>(got) > kLongestRecordBytes) {
      ::close(fd);
      if (got == 0) return text;
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Accepts JSON integers only: 1.5 or "15" counts as absent. It serves for the byte count as well
// as for times.
std::optional<std::int64_t> secondsIn(const Json& object, const char* key) {
  const auto at = object.find(key);
  if (at == object.end() || !at->is_number_integer()) return std::nullopt;
  return at->get<std::int64_t>();
}

// At most 16 hexadecimal digits, without prefix or leading zeros, so 255 becomes "ff". to_chars
// writes no terminating zero, hence the string is built from the end pointer.
std::string digestText(std::uint64_t digest) {
  char text[17];
  const auto [end, error] = std::to_chars(text, text + sizeof text, digest, 16);
  (void)error;
  return std::string(text, end);
}

// The size is compared first, so content of another length is told apart without being hashed.
bool isTheFileFetched(const FetchRecord& record, std::string_view content) {
  return record.fileBytes == content.size() && record.fileDigest == contentDigest(content);
}

}  // namespace

std::string fetchRecordNameOf(const std::string& file) { return file + ".source"; }

std::optional<FetchRecord> readFetchRecord(const std::string& file) {
  const std::optional<std::string> text = readBounded(fetchRecordNameOf(file));
  if (!text) return std::nullopt;
  // With exceptions turned off, damaged text gives a discarded value, which is no object and so
  // fails the next test.
  const Json object = Json::parse(*text, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  FetchRecord record;
  const auto address = object.find("address");
  const auto digest = object.find("digest");
  const std::optional<std::int64_t> bytes = secondsIn(object, "bytes");
  if (address == object.end() || !address->is_string() || digest == object.end() || !digest->is_string() || !bytes ||
      *bytes < 0)
    return std::nullopt;
  record.address = address->get<std::string>();
  record.fileBytes = static_cast<std::uint64_t>(*bytes);
  const std::string digestHex = digest->get<std::string>();
  const auto [end, error] = std::from_chars(digestHex.data(), digestHex.data() + digestHex.size(), record.fileDigest, 16);
  // The digits must fill the whole string: "12g" stops at the g and makes the record count as
  // none, as does an empty string or a value beyond 64 bits.
  if (error != std::errc{} || end != digestHex.data() + digestHex.size()) return std::nullopt;
  record.lastModifiedUnixS = secondsIn(object, "lastModified");
  // The retry pair is optional, and its time is read only when its address is there, since a wait
  // means nothing without the address it belongs to.
  if (const auto retry = object.find("retryAddress"); retry != object.end() && retry->is_string()) {
    record.retryAddress = retry->get<std::string>();
    record.retryNotBeforeUnixS = secondsIn(object, "retryNotBefore");
  }
  return record;
}

Status writeFetchRecord(const std::string& file, const FetchRecord& record) {
  Json object = {{"address", record.address},
                 {"bytes", record.fileBytes},
                 {"digest", digestText(record.fileDigest)}};
  if (record.lastModifiedUnixS) object["lastModified"] = *record.lastModifiedUnixS;
  // Address and time are written together or not at all; a retryAddress without a time is dropped.
  if (record.retryNotBeforeUnixS) {
    object["retryAddress"] = record.retryAddress;
    object["retryNotBefore"] = *record.retryNotBeforeUnixS;
  }
  // Addresses are written as they are, not escaped to ASCII; a byte that is
  // no UTF-8 is replaced rather than refused.
  const std::string text = object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // The record is the program's own: a link planted in its place is
  // replaced, never written through.
  ReplaceOptions options;
  options.followLinks = false;
  const Result<FileReplaced> replaced = replaceFile(fetchRecordNameOf(file), text, options);
  if (!replaced) return Status::failed(*replaced.failure);
  return success();
}

std::uint64_t contentDigest(std::string_view content) {
  std::uint64_t digest = 14695981039346656037ull;
  for (const char c : content) {
    // A plain char may be signed, and a byte such as 0x80 would then spread into the upper bits,
    // so it is made unsigned first. The product wraps modulo 2^64 as the hash intends. Digests
    // already stored match only while the constants and the order of the two steps stay the same;
    // after a change askSinceUnixS would no longer recognise the file.
    digest ^= static_cast<unsigned char>(c);
    digest *= 1099511628211ull;
  }
  return digest;
}

// The retry fields are left unset, so a caller that wants to keep an earlier wait must copy it in.
FetchRecord recordOfFetch(std::string address, std::optional<std::int64_t> lastModifiedUnixS,
                          std::string_view content) {
  FetchRecord record;
  record.address = std::move(address);
  record.lastModifiedUnixS = lastModifiedUnixS;
  record.fileBytes = content.size();
  record.fileDigest = contentDigest(content);
  return record;
}

std::optional<std::int64_t> askSinceUnixS(const std::optional<FetchRecord>& record, std::string_view address,
                                          std::string_view content, std::int64_t nowUnixS) {
  // The tests run from cheap to costly, and the content is hashed only when the address matches
  // and a time is known.
  if (!record || record->address != address || !record->lastModifiedUnixS || !isTheFileFetched(*record, content))
    return std::nullopt;
  const std::int64_t since = *record->lastModifiedUnixS;
  // A time equal to now is still used: with now at 1000, 1000 is returned and 1001 is not.
  if (since < 0 || since > nowUnixS) return std::nullopt;
  return since;
}

std::optional<std::int64_t> retryNotBeforeUnixS(const std::optional<FetchRecord>& record, std::string_view address,
                                                std::int64_t nowUnixS) {
  // Compared with retryAddress, not address: the record may hold a wait for one address while the
  // file came from another.
  if (!record || record->retryAddress != address || !record->retryNotBeforeUnixS) return std::nullopt;
  const std::int64_t notBefore = *record->retryNotBeforeUnixS;
  // A time further off than any wait the program takes is no server's.
  if (notBefore <= nowUnixS || notBefore - nowUnixS > kLongestRetryAfterS) return std::nullopt;
  return notBefore;
}

}  // namespace ky
