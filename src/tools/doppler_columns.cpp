// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/doppler_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "radio/doppler.h"
#include "station/frequency_plan.h"

namespace ky {
namespace {

constexpr std::string_view kDownlinkShift = "downlink_shift_hz";
constexpr std::string_view kUplinkShift = "uplink_shift_hz";
constexpr std::string_view kReceive = "receive_hz";
constexpr std::string_view kTransmit = "transmit_hz";

char* writeName(char* out, std::string_view prefix, std::string_view name) {
  out = std::copy(prefix.begin(), prefix.end(), out);
  return std::copy(name.begin(), name.end(), out);
}

// One value after a comma, in whole hertz (a shift of less than half a
// hertz is 0, never -0); none is empty, or null.
char* writeValue(char* out, bool json, std::string_view prefix, std::string_view name, std::optional<double> hz) {
  *out++ = ',';
  if (json) {
    *out++ = '"';
    out = writeName(out, prefix, name);
    out = std::copy_n("\":", 2, out);
  }
  if (!hz) return json ? std::copy_n("null", 4, out) : out;
  const long long whole = std::isfinite(*hz) ? std::llround(*hz) : 0;
  return std::to_chars(out, out + 24, whole).ptr;
}

}  // namespace

DopplerColumns dopplerColumnsOf(const StationSettings& settings) {
  DopplerColumns columns;
  columns.plan = frequencyPlanOf(settings);
  columns.receive = settings.downlinkMHz > 0;
  columns.transmit = settings.uplinkMHz != 0;
  return columns;
}

std::string dopplerColumnNames(const DopplerColumns& columns, std::string_view prefix) {
  std::vector<std::string_view> names{kDownlinkShift, kUplinkShift};
  if (columns.receive) names.push_back(kReceive);
  if (columns.transmit) names.push_back(kTransmit);
  std::string text;
  for (const std::string_view name : names) {
    text += ',';
    text += prefix;
    text += name;
  }
  return text;
}

char* writeDopplerValues(char* out, const DopplerColumns& columns, std::optional<double> rangeRateKmS, bool json,
                         std::string_view prefix) {
  const auto value = [&](double LinkDoppler::*field) -> std::optional<double> {
    if (!rangeRateKmS) return std::nullopt;
    return linkDoppler(columns.plan, *rangeRateKmS).*field;
  };
  out = writeValue(out, json, prefix, kDownlinkShift, value(&LinkDoppler::downlinkShiftHz));
  out = writeValue(out, json, prefix, kUplinkShift, value(&LinkDoppler::uplinkShiftHz));
  if (columns.receive) out = writeValue(out, json, prefix, kReceive, value(&LinkDoppler::receiveDialHz));
  if (columns.transmit) out = writeValue(out, json, prefix, kTransmit, value(&LinkDoppler::transmitDialHz));
  return out;
}

void appendDopplerValues(std::string& text, const DopplerColumns& columns, std::optional<double> rangeRateKmS,
                         bool json, std::string_view prefix) {
  std::vector<char> buffer(200 + 4 * prefix.size());
  text.append(buffer.data(), writeDopplerValues(buffer.data(), columns, rangeRateKmS, json, prefix));
}

}  // namespace ky
