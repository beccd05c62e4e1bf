// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station's JSON files (the transmitters, the satellites' memories) are
// arrays of objects. They are read here, keeping where each entry and each
// of its keys' values stand in the text, so that a refusal can name the line
// and column of what it refuses.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "result/result.h"

namespace ky {

// Where one entry and its keys' values begin, as offsets into the text.
struct EntryPlaces {
  std::size_t start = 0;
  std::unordered_map<std::string, std::size_t> values;
};

// The line and column (counted in characters, from 1) of the byte at
// `offset` of `text`: "line 3, column 7".
std::string placeInText(std::string_view text, std::size_t offset);

// A value refused where it stands.
struct EntryRefusal {
  std::size_t offset = 0;
  std::string why;
};

// Reads one entry's values; a value of the wrong kind is refused at its
// place. The first refusal is kept (the entry is refused by it, whatever
// follows), and every value read after it reads as missing. A key that is
// missing reads as null.
class EntryReader {
 public:
  // Refuses anything but an object.
  EntryReader(const nlohmann::json& entry, const EntryPlaces& places);

  // The value of `key`; nullptr when it is missing or null, or after a refusal.
  const nlohmann::json* find(const char* key) const;
  // Refuses the entry at the value of `key` (at the entry when it has none).
  void refuse(const char* key, const std::string& why) const;
  const std::optional<EntryRefusal>& refusal() const { return refusal_; }

  std::string text(const char* key) const;
  bool flag(const char* key, bool absent) const;
  std::optional<double> number(const char* key) const;
  // A number from 0 to `highest`, whole numbers only when `whole`.
  std::optional<double> numberWithin(const char* key, double highest, const std::string& what) const;
  std::optional<std::int64_t> wholeNumber(const char* key, std::int64_t highest, const std::string& what) const;

 private:
  const nlohmann::json& entry_;
  const EntryPlaces& places_;
  // The reading is const to whoever reads an entry; only the refusal is
  // noted as it goes.
  mutable std::optional<EntryRefusal> refusal_;
};

// Reads the text as a JSON array and runs `read` on each of its entries, in
// order. Refused: "line 1, column 1: not JSON: <the parser's reason>",
// "line 2, column 3: not a JSON array", or the first refusal of `read` where
// its value stands ("line 12, column 21: downlink_low above downlink_high").
// A byte-order mark at the start is skipped.
Status readArrayEntries(std::string_view text, const std::function<void(const EntryReader&)>& read);

}  // namespace ky
