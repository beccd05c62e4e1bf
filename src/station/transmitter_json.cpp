// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/transmitter_json.h"

#include <cmath>
#include <unordered_map>

#include "station/json_entries.h"

namespace ky {
namespace {

// Far above any radio's frequency: a number past it is no frequency in hertz.
constexpr double kHighestFrequencyHz = 3e12;
// Below 2^31, so the number also fits a long of 32 bits when transmitterOf casts it.
constexpr std::int64_t kHighestCatalogueNumber = 999999999;

// Rounds to the nearest whole hertz, halves upwards: 145800000.5 becomes 145800001. Values up to
// the limit fit 64 bits with much room.
std::optional<std::int64_t> hertz(const EntryReader& reader, const char* key) {
  const std::optional<double> value = reader.numberWithin(key, kHighestFrequencyHz, "a frequency in hertz");
  if (!value) return std::nullopt;
  return std::llround(*value);
}

// The low and high edge of one link; a lone high edge is the single frequency.
void readRange(const EntryReader& reader, const char* lowKey, const char* highKey, std::optional<std::int64_t>& low,
               std::optional<std::int64_t>& high) {
  low = hertz(reader, lowKey);
  high = hertz(reader, highKey);
  // Moves a lone high edge into `low` and leaves `high` empty, so `low` alone tells whether the
  // link has a frequency; radioModesOf and beaconOf rely on that.
  if (!low && high) std::swap(low, high);
  // Equal edges pass; they make a range without width, which hasDownlinkPassband does not count.
  if (low && high && *low > *high) reader.refuse(lowKey, std::string(lowKey) + " above " + highKey);
}

Transmitter transmitterOf(const EntryReader& reader) {
  Transmitter t;
  t.uuid = reader.text("uuid");
  if (t.uuid.empty()) reader.refuse("uuid", "an entry without a uuid");
  t.description = reader.text("description");
  t.alive = reader.flag("alive", true);
  t.type = reader.text("type");
  readRange(reader, "uplink_low", "uplink_high", t.uplinkLowHz, t.uplinkHighHz);
  readRange(reader, "downlink_low", "downlink_high", t.downlinkLowHz, t.downlinkHighHz);
  t.mode = reader.text("mode");
  t.uplinkMode = reader.text("uplink_mode");
  t.invert = reader.flag("invert", false);
  t.baud = reader.number("baud");
  if (const std::optional<std::int64_t> number =
          reader.wholeNumber("norad_cat_id", kHighestCatalogueNumber, "a catalogue number"))
    t.noradCatId = static_cast<long>(*number);
  t.status = reader.text("status");
  return t;
}

}  // namespace

Result<std::vector<Transmitter>> parseTransmitters(std::string_view text) {
  using Read = Result<std::vector<Transmitter>>;
  std::vector<Transmitter> transmitters;
  std::unordered_map<std::string, std::size_t> byUuid;
  const Status read = readArrayEntries(text, [&](const EntryReader& entry) {
    Transmitter t = transmitterOf(entry);
    // The size is the index the entry gets if it is new; for a known uuid emplace changes nothing
    // and `it` gives the earlier index. With uuids a, b, a the third entry replaces index 0 and
    // the list stays two long. The key is copied before `t` is moved from.
    const auto [it, added] = byUuid.emplace(t.uuid, transmitters.size());
    if (added) transmitters.push_back(std::move(t));
    else transmitters[it->second] = std::move(t);
  });
  // One refused entry fails the whole text; the entries gathered before it are dropped.
  if (!read.ok()) return Read::failed(*read.failure);
  return Read::of(std::move(transmitters));
}

std::vector<Transmitter> mergedTransmitters(std::vector<Transmitter> base, const std::vector<Transmitter>& own) {
  std::unordered_map<std::string, std::size_t> byUuid;
  for (std::size_t i = 0; i < base.size(); ++i) byUuid.emplace(base[i].uuid, i);
  for (const Transmitter& t : own) {
    if (const auto it = byUuid.find(t.uuid); it != byUuid.end()) {
      base[it->second] = t;
    } else {
      // Indexed before the push, while the size is still the new entry's place. A uuid repeated
      // within `own` then replaces its earlier entry instead of being added twice.
      byUuid.emplace(t.uuid, base.size());
      base.push_back(t);
    }
  }
  return base;
}

}  // namespace ky
