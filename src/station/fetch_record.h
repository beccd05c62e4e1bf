// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "result/result.h"

namespace ky {

// Where the element file in place came from, kept beside it as
// "<file>.source" (a small JSON object), so that a later update asks the
// same address only for what changed since, and never asks a new address
// with an old address's time.
struct FetchRecord {
  std::string address;  // the file was last fetched from, its password hidden (addressShown)
  // The server's time of the file then, when it gave one that could be used.
  std::optional<std::int64_t> lastModifiedUnixS;
  // The file as it was written then: a file changed since (by hand, by
  // another program) is not the one the address gave.
  std::uint64_t fileBytes = 0;
  std::uint64_t fileDigest = 0;
  // A server that asked to be asked again only later, and when.
  std::string retryAddress;
  std::optional<std::int64_t> retryNotBeforeUnixS;
};

std::string fetchRecordNameOf(const std::string& file);

// The record beside `file`; nullopt when there is none or it is damaged (it
// then counts as none: the next update fetches the whole file).
std::optional<FetchRecord> readFetchRecord(const std::string& file);

// Puts the record in place beside `file`, replacing it safely.
Status writeFetchRecord(const std::string& file, const FetchRecord& record);

// A 64-bit digest of a file's bytes (FNV-1a: it tells a changed file, it is
// no seal against a forger).
std::uint64_t contentDigest(std::string_view content);

// The record of `content` just fetched from `address`, of that time.
FetchRecord recordOfFetch(std::string address, std::optional<std::int64_t> lastModifiedUnixS,
                          std::string_view content);

// The time an update from `address` may ask If-Modified-Since with, when
// `content` is the file in place: the server's own time of it, only when the
// file is the one last fetched from that very address and the time is not
// after now.
std::optional<std::int64_t> askSinceUnixS(const std::optional<FetchRecord>& record, std::string_view address,
                                          std::string_view content, std::int64_t nowUnixS);

// Until when the server at `address` asked not to be asked again, when that
// is still to come.
std::optional<std::int64_t> retryNotBeforeUnixS(const std::optional<FetchRecord>& record, std::string_view address,
                                                std::int64_t nowUnixS);

}  // namespace ky
